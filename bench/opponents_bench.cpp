// One decision of a computer seat: the rebuild of its hand model at the start
// of the turn plus its choice (and, for a lead or a follow, what to lay).
#include <benchmark/benchmark.h>

#include <vector>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/engine/Random.h"
#include "rules/ComMain.h"
#include "rules/FollowCards.h"
#include "rules/HandModel.h"
#include "rules/PlayCards.h"

namespace {

// A mid-game hand: pairs, a triple and single cards.
void SetTable(const char* hand, int declared, int count) {
  GVar::ResetAll();
  GAction::ResetAll();
  GVar::PlayersCardsList[0] = Cards("00 10 20 01 11 21 02");
  GVar::PlayersCardsList[1] = Cards(hand);
  GVar::PlayersCardsList[2] = Cards("0C 1C 2C 0B 1B 0A");
  GVar::PreviousPlayerStatementCards = {declared, count};
  engine::Random::Script({});
  engine::Random::Seed(7);
}

constexpr const char* kHand = "03 13 04 05 15 25 06 07 17 08 09 19 2A 3B 0C 33 34";

void BM_ChoiceUnderAStatement(benchmark::State& state) {
  SetTable(kHand, 5, 2);
  ComMain decision(1);
  for (auto _ : state) {
    GMethod::GetCardsTypeCount(1);
    benchmark::DoNotOptimize(decision.ComAction());
  }
}
BENCHMARK(BM_ChoiceUnderAStatement);

void BM_Lead(benchmark::State& state) {
  SetTable(kHand, -1, 0);
  ComMain decision(1);
  PlayCards lead(1);
  std::vector<int> laid;
  for (auto _ : state) {
    GMethod::GetCardsTypeCount(1);
    benchmark::DoNotOptimize(decision.ComAction());
    lead.Play([&](const std::vector<int>& cards8) { laid = cards8; });
    benchmark::DoNotOptimize(laid.data());
  }
}
BENCHMARK(BM_Lead);

void BM_Follow(benchmark::State& state) {
  SetTable(kHand, 5, 2);
  ComMain decision(1);
  FollowCards follow(1);
  std::vector<int> laid;
  for (auto _ : state) {
    GMethod::GetCardsTypeCount(1);
    benchmark::DoNotOptimize(decision.ComAction());
    follow.Follow([&](bool tf, int count) { laid = FollowCards::PickCards(1, 5, tf, count); });
    benchmark::DoNotOptimize(laid.data());
  }
}
BENCHMARK(BM_Follow);

}  // namespace

BENCHMARK_MAIN();

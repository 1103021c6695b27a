// The Hard seat never reads a face-down card: the human laying a true or a
// false group of the same rank and count, everything else equal, leaves the
// Hard seat with the same decision and the same random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "hubs/TableEvent.h"
#include "opponents/HardPlay.h"
#include "tests/opponents/SeatFixture.h"

namespace {

struct Outcome {
  HardChoice choice;
  uint64_t draws = 0;
  bool operator==(const Outcome& o) const {
    return choice.action == o.choice.action && choice.cards == o.choice.cards &&
           choice.declared == o.choice.declared && choice.truthful == o.choice.truthful && draws == o.draws;
  }
};

std::array<std::vector<int>, 3> Deal(uint64_t seed) {
  std::vector<int> deck;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) deck.push_back(suit * 16 + rank);
  std::mt19937_64 rng(seed);
  std::shuffle(deck.begin(), deck.end(), rng);
  std::array<std::vector<int>, 3> hands;
  for (size_t k = 0; k < deck.size(); ++k) hands[std::min<size_t>(k / 17, 2)].push_back(deck[k]);
  return hands;
}

// The human (seat 0) lays `laid` declaring `rank`; then seat 1, at Hard, decides.
Outcome HumanPlaysThenHardDecides(const std::array<std::vector<int>, 3>& hands, int rank,
                                  const std::vector<int>& laid, uint64_t seed) {
  seat_test::ResetHubs();
  GVar::PlayersCardsList = hands;
  HardPlay hard(1);
  GMethod::RaiseDeal();
  auto& human = GVar::PlayersCardsList[0];
  for (int card : laid) human.erase(std::find(human.begin(), human.end(), card));
  GVar::AllOutCardsList = laid;
  GVar::PreviousPlayerStatementCards = {rank, static_cast<int>(laid.size())};
  GMethod::RaisePlay(0);
  engine::Random::Seed(seed);
  const uint64_t before = engine::Random::DrawCount();
  Outcome outcome;
  outcome.choice = hard.Decide();
  outcome.draws = engine::Random::DrawCount() - before;
  return outcome;
}

TEST(HardFairness, ATrueAndAFalsePlayOfTheSameRankAndCountLookTheSame) {
  int pairs = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    const auto hands = Deal(seed);
    const std::vector<int>& human = hands[0];
    for (size_t count = 1; count <= 3; ++count) {
      // The first rank the human holds `count` times, and as many other cards.
      for (int rank = 0; rank < 13; ++rank) {
        std::vector<int> truthful, other;
        for (int card : human) ((card & 0xF) == rank ? truthful : other).push_back(card);
        if (truthful.size() < count || other.size() < count) continue;
        truthful.resize(count);
        other.resize(count);
        const Outcome whenTrue = HumanPlaysThenHardDecides(hands, rank, truthful, seed);
        const Outcome whenFalse = HumanPlaysThenHardDecides(hands, rank, other, seed);
        EXPECT_TRUE(whenTrue == whenFalse) << "seed " << seed << ", " << count << " cards as rank " << rank;
        ++pairs;
        break;
      }
    }
  }
  EXPECT_GT(pairs, 800);
  seat_test::ResetHubs();
}

}  // namespace

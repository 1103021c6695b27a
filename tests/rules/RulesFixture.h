#pragma once
// Shared state for the tests of the rules: the hubs the rules read back to
// their start, a scripted random source, hands built from card names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "rules/HandModel.h"

namespace seat_test {

inline void ResetHubs() {
  GVar::ResetAll();
  GAction::ResetAll();
  engine::Log::Reset();
  engine::Random::Script({});
  engine::Random::Seed(1);
}

// Gives `seat` the cards `names` and rebuilds its hand model.
inline void Holds(int seat, const std::string& names) {
  GVar::PlayersCardsList[static_cast<size_t>(seat)] = Cards(names);
  GMethod::GetCardsTypeCount(seat);
}

// Gives `seat` `count` cards that no test reads, only counts.
inline void HoldsCount(int seat, int count) {
  std::vector<int> hand;
  for (int k = 0; k < count; ++k) hand.push_back(0x30 + k % 13);
  GVar::PlayersCardsList[static_cast<size_t>(seat)] = hand;
  GMethod::GetCardsTypeCount(seat);
}

inline void Statement(int rank, int count) { GVar::PreviousPlayerStatementCards = {rank, count}; }

// The draws a decision made, and whether it used up exactly its script.
struct Draws {
  explicit Draws(const std::vector<int>& script) { engine::Random::Script(script); }
  uint64_t before = engine::Random::DrawCount();
  uint64_t Made() const { return engine::Random::DrawCount() - before; }
};

inline std::vector<std::string> LogSince(size_t from) {
  const auto& all = engine::Log::All();
  return {all.begin() + static_cast<long>(from), all.end()};
}

struct Fixture : ::testing::Test {
  Fixture() { ResetHubs(); }
};

}  // namespace seat_test

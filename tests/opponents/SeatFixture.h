#pragma once
// Shared state for the computer-seat tests: every hub back to its start, a
// scripted random source, hands built from card names.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/ResManager.h"
#include "hubs/SoundManager.h"
#include "opponents/ComPlay.h"
#include "opponents/HandModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Graphic.h"
#include "tests/support/TestScene.h"

namespace seat_test {

inline void ResetHubs() {
  GVar::ResetAll();
  GAction::ResetAll();
  SoundManager::APalySound.Reset();
  ResManager::ResetAll();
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

// Two computer seats on a headless table, their laid-group template the
// structure the seats expect: group -> face-down card -> back picture.
struct SeatScene : ::testing::Test {
  TestEngine table;
  std::unique_ptr<engine::Node> opponentCards;
  std::array<ComPlay*, 3> seats{};
  std::array<engine::Text*, 3> counts{};
  std::vector<int> handedTo;
  std::vector<SoundManager::SoundId> sounds;
  std::vector<std::pair<int, bool>> statementShown;
  std::vector<std::vector<int>> discards;

  SeatScene() {
    ResetHubs();
    opponentCards = std::make_unique<engine::Node>("OpponentCards");
    opponentCards->AddChild("Card")->AddChild("Back")->AddComponent<engine::RawImage>();
    ResManager::OpponentCards = opponentCards.get();
    GVar::TempList = table.engine.Root().AddChild("TempList");
    GVar::OutCardsListContentsObj[0] = table.engine.Root().AddChild("HumanOutList");
    GVar::CardsMoveTargetAfterCheck[0] = table.engine.Root().AddChild("HumanCardBack");
    for (int id : {1, 2}) {
      engine::Node* area = table.engine.Root().AddChild("Seat" + std::to_string(id));
      ComPlay* seat = area->AddComponent<ComPlay>();
      seat->comid = id;
      seat->listContent = area->AddChild("ListContent");
      counts[static_cast<size_t>(id)] = area->AddChild("RemainingCards")->AddComponent<engine::Text>();
      seat->remainingCardsText = counts[static_cast<size_t>(id)];
      seat->cardBackImage = area->AddChild("CardBack");
      seats[static_cast<size_t>(id)] = seat;
    }
    GAction::ANextPlayer = [this](int seat) { handedTo.push_back(seat); };
    GAction::AStatementCardUiSet = [this](int rank, bool show) { statementShown.emplace_back(rank, show); };
    SoundManager::APalySound = [this](SoundManager::SoundId id) { sounds.push_back(id); };
    // A discard that finds nothing and ends one frame later.
    GAction::ACheckBoom = [this](std::vector<int> seatsToCheck) {
      discards.push_back(seatsToCheck);
      GVar::CheckBoomEnd = false;
      engine::Spawn(EndDiscard());
    };
  }
  static engine::Task<> EndDiscard() {
    co_await engine::NextFrame();
    GVar::CheckBoomEnd = true;
  }
  void Start() { table.engine.StartScene(); }
  ComPlay& Seat(int id) { return *seats[static_cast<size_t>(id)]; }
  engine::Node* Area(int id) { return Seat(id).listContent; }
  // Names of the card objects of a laid group.
  static std::vector<std::string> Names(const engine::Node* group) {
    std::vector<std::string> names;
    for (int i = 0; i < group->ChildCount(); ++i) names.push_back(group->Child(i)->Name());
    return names;
  }
};

}  // namespace seat_test

#pragma once
// A headless table with the two computer seats, over the rules' fixture.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/ResManager.h"
#include "hubs/SoundManager.h"
#include "opponents/ComPlay.h"
#include "platform/ui/Graphic.h"
#include "tests/rules/RulesFixture.h"
#include "tests/support/TestScene.h"

namespace seat_test {

// The seats also use the sound and the face-down card template.
inline void ResetSeatHubs() {
  ResetHubs();
  SoundManager::APalySound.Reset();
  ResManager::ResetAll();
}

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
    ResetSeatHubs();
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

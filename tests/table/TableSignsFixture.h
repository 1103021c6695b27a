#pragma once
// The whole scene on the headless clock with the protocol over it, on the
// known deal of the table tests (a rebuilt deck and 52 zero draws keep the
// build order: seat 0 holds 0x00..0x0C and 0x10..0x13, seat 2 0x28..0x2C and
// 0x30..0x3B). For what a player sees and can press.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "automation/Protocol.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "hubs/DbManager.h"
#include "hubs/Cards.h"
#include "hubs/GVar.h"
#include "table/Main.h"
#include "table/MyButton.h"
#include "tests/table/GameHarness.h"

class TableSigns : public ::testing::Test {
 protected:
  TableSigns() : game(7, /*autoplay=*/false), protocol(game.game->Session()) {}

  void StartKnownDeal() {
    game.Table().New52Cards();
    engine::Random::Script(std::vector<int>(52, 0));
    game.Start();
    for (int f = 0; f < 600 && !(game.Table().GameInProgress() && game.Table().HumanMayAct()); ++f) game.Frames(1);
    ASSERT_TRUE(game.Table().HumanMayAct());
  }
  // Paths are written from the table's parent ("Table/...", "Overlay/..."),
  // wherever the safe area puts it.
  nlohmann::json Ask(nlohmann::json request) {
    if (request.contains("path")) request["path"] = Full(request["path"]);
    return nlohmann::json::parse(protocol.HandleLine(request.dump()));
  }
  std::string Full(const std::string& path) {
    const std::string base = game.scene.table.root->Parent()->Path();
    return base.empty() ? path : base + "/" + path;
  }
  nlohmann::json Tree(const std::string& path) { return Ask({{"cmd", "tree"}, {"path", path}})["tree"]; }
  nlohmann::json Tap(const std::string& path) { return Ask({{"cmd", "tap"}, {"path", path}}); }
  // Cards lie over each other in the hand: a card is selected by its button.
  void PressHandCard(int id) {
    for (int i = 0; i < game.Table().cardsList->ChildCount(); ++i)
      if (auto* b = game.Table().cardsList->Child(i)->GetComponent<MyButton>(); b && b->id == id) return b->Press();
    ADD_FAILURE() << "no card " << CardName(id) << " in the hand";
  }
  void CheckIsCaptioned(const std::vector<int>& laid, const std::string& outcome, int taker);
  static std::string Name(int seat) { return DbManager::MyDb.PlayerName[static_cast<size_t>(seat)]; }
  // A face-down group of the given cards in seat 2's laid area, as its latest play.
  void LaySeat2Group(const std::vector<int>& cards) {
    engine::Node* group = engine::Resources::Instantiate(engine::Resources::LoadTemplate("OpponentCards"),
                                                          GVar::OutCardsListContentsObj[2]);
    engine::Node* first = group->Child(0);
    first->SetName(CardName(cards[0]));
    for (size_t i = 1; i < cards.size(); ++i) engine::Resources::Instantiate(first, group)->SetName(CardName(cards[i]));
    GVar::LastOutCards = group;
    auto& hand = GVar::PlayersCardsList[2];
    for (int c : cards) hand.erase(std::remove(hand.begin(), hand.end(), c), hand.end());
    GVar::AllOutCardsList.insert(GVar::AllOutCardsList.end(), cards.begin(), cards.end());
  }

  GameHarness game;
  Protocol protocol;
};

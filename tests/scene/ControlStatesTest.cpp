// The table's controls, badges and turn hint as the table changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hubs/GVar.h"
#include "hubs/TableEvent.h"
#include "opponents/CheckShared.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "scene/GameScene.h"
#include "rules/PlayCards.h"
#include "table/MyButton.h"
#include "table/SavedRound.h"
#include "tests/support/TestGame.h"

TEST(HandBadge, ShowsHowManyCardsTheHumanHolds) {
  TestGame game;
  for (size_t cards : {17u, 0u, 9u, 10u, 52u, 104u}) {
    GVar::PlayersCardsList[0].assign(cards, 0x01);
    GVar::TableChanges.Bump();  // as the table's own changes of a hand do
    game.Frames(1);
    EXPECT_EQ(game.Scene().table.humanCount->text, std::to_string(cards));
  }
}

namespace {

TestGameOptions Autoplaying() {
  TestGameOptions options;
  options.autoplay = true;
  return options;
}

// Plays until the human is to act, then stops the automatic player, so that
// only a test's own change moves what the table shows.
bool StopAtTheHumansTurn(TestGame& game) {
  for (int frame = 0; frame < 60 * 60 && !game.Table().HumanToAct(); ++frame) game.Frames(1);
  game.Auto()->SetEnabled(false);
  return game.Table().HumanToAct();
}

// The human to act with the automatic player stopped, so that only the
// case's change moves what the controls and the turn hint show.
struct ShownState {
  bool checkLive;
  bool handLit;
  bool hintShown;
  bool playLooksPressable;
};
struct TableChange {
  const char* name;
  std::function<void(Main&)> change;
  ShownState shown;
};
void PrintTo(const TableChange& c, std::ostream* os) { *os << c.name; }

// What the controls, the hand and the turn hint show, against `shown`.
void ExpectShown(TestGame& game, const ShownState& shown) {
  const auto& table = game.Scene().table;
  EXPECT_EQ(table.checkButton->interactable, shown.checkLive);
  ASSERT_GT(table.hand->ChildCount(), 0);
  for (int i = 0; i < table.hand->ChildCount(); ++i) {
    auto* face = table.hand->Child(i)->Child(0)->GetComponent<engine::RawImage>();
    EXPECT_EQ(face->color.r == 1, shown.handLit) << "card " << i;
  }
  auto* hint = table.root->Find("YourTurn")->GetComponent<engine::PanelGroup>();
  EXPECT_EQ(hint->alpha == 1, shown.hintShown);
  EXPECT_EQ(table.playButton->CurrentState() == engine::SelectionState::Normal, shown.playLooksPressable);
}

class FollowsOneChange : public ::testing::TestWithParam<TableChange> {};

TEST_P(FollowsOneChange, InTheNextFrame) {
  TestGame game(Autoplaying());
  ASSERT_TRUE(StopAtTheHumansTurn(game));
  GVar::PreviousPlayerStatementCards[0] = -1;
  game.Frames(2);
  GetParam().change(game.Table());
  GVar::TableChanges.Bump();  // as the table's own changes do
  game.Frames(1);

  ExpectShown(game, GetParam().shown);
  EXPECT_EQ(game.Scene().table.playButton->IsInteractable(), GetParam().shown.playLooksPressable)
      << "looks as it answers";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FollowsOneChange,
    ::testing::Values(
        TableChange{"Nothing", [](Main&) {}, {false, true, true, true}},
        TableChange{"APlayToCheck", [](Main&) { GVar::PreviousPlayerStatementCards[0] = 3; }, {true, true, true, true}},
        TableChange{"TheHandShut", [](Main& m) { m.mainCg->blocksRaycasts = false; }, {false, false, false, true}},
        // A play ends the human's turn at once and shuts the gate later: the
        // gate's change alone must grey the controls.
        TableChange{"TheGateShut", [](Main& m) { m.mainCg->interactable = false; }, {false, true, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The controls, the turn hint and the badge update only after the table says
// it changed: each of the table's own ways of changing what they show must
// reach them in the next frame.
struct OwnChange {
  const char* name;
  std::function<void(Main&)> change;
  ShownState shown;
  int cardsMore;  // on the badge, against the hand before the change
};
void PrintTo(const OwnChange& c, std::ostream* os) { *os << c.name; }

class FollowsTheTablesOwnChange : public ::testing::TestWithParam<OwnChange> {};

TEST_P(FollowsTheTablesOwnChange, InTheNextFrame) {
  TestGame game(Autoplaying());
  ASSERT_TRUE(StopAtTheHumansTurn(game));
  GMethod::ClearStatement();
  game.Frames(2);
  const size_t held = GVar::PlayersCardsList[0].size();
  GetParam().change(game.Table());
  game.Frames(1);

  ExpectShown(game, GetParam().shown);
  EXPECT_EQ(game.Scene().table.humanCount->text, std::to_string(held + static_cast<size_t>(GetParam().cardsMore)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FollowsTheTablesOwnChange,
    ::testing::Values(
        OwnChange{"ASeatLeads", [](Main&) { PlayCards(1).Play([](const std::vector<int>&) {}); }, {true, true, true, true}, 0},
        OwnChange{"ThePanelHidden", [](Main& m) { m.ShowMainPanel(false); }, {false, false, false, false}, 0},
        OwnChange{"TheGameEnded", [](Main&) { GMethod::EndGame(1); }, {false, false, false, true}, 0},
        OwnChange{"ARoundRestoredWithACardMore",
                  [](Main& m) {
                    SavedRound round = m.CaptureRound("turn", 0);
                    round.hands[0].push_back(0x3C);
                    m.RestoreTable(round);
                  },
                  {false, true, true, true}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The hand's faces are found when its cards change, not at every paint; a
// face that came to the hand in any way must still take the tint.
struct HandChange {
  const char* name;
  // Run before the hand is painted lit; returns what `change` acts on.
  std::function<engine::Node*(engine::Node* hand)> before;
  std::function<void(engine::Node* hand, engine::Node* made)> change;
};
void PrintTo(const HandChange& c, std::ostream* os) { *os << c.name; }

engine::Node* CardWithFace(engine::Node* parent, bool image) {
  engine::Node* face = parent->AddChild("Card")->AddChild("Face");
  if (image) face->AddComponent<engine::RawImage>();
  return face->Parent();
}

class TintsEveryFace : public ::testing::TestWithParam<HandChange> {};

TEST_P(TintsEveryFace, AfterTheHandChanged) {
  TestGame game(Autoplaying());
  ASSERT_TRUE(StopAtTheHumansTurn(game));
  engine::Node* hand = game.Scene().table.hand;
  engine::Node* made = GetParam().before(hand);
  game.Frames(2);
  GetParam().change(hand, made);
  game.Table().mainCg->blocksRaycasts = false;  // the hand shut: dimmed
  GVar::TableChanges.Bump();
  game.Frames(1);

  int faces = 0;
  for (int i = 0; i < hand->ChildCount(); ++i) {
    engine::Node* card = hand->Child(i);
    if (card->ChildCount() == 0) continue;
    if (auto* face = card->Child(0)->GetComponent<engine::RawImage>()) {
      EXPECT_LT(face->color.r, 1) << "card " << i << " (" << card->Name() << ") left lit";
      ++faces;
    }
  }
  EXPECT_GT(faces, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hand, TintsEveryFace,
    ::testing::Values(
        HandChange{"ACardMovedIn", [](engine::Node* hand) { return CardWithFace(hand->Parent(), true); },
                   [](engine::Node* hand, engine::Node* card) { card->SetParent(hand); }},
        HandChange{"AFaceMovedOntoABareCard",
                   [](engine::Node* hand) {
                     hand->AddChild("Bare");
                     return CardWithFace(hand->Parent(), true)->Child(0);
                   },
                   [](engine::Node* hand, engine::Node* face) { face->SetParent(hand->Find("Bare")); }},
        HandChange{"AFaceMovedFirst",
                   [](engine::Node* hand) {
                     engine::Node* card = CardWithFace(hand, true);
                     card->AddChild("Back")->SetSiblingIndex(0);
                     return card->Child(1);
                   },
                   [](engine::Node*, engine::Node* face) { face->SetSiblingIndex(0); }},
        HandChange{"AnImageGivenToABareFace", [](engine::Node* hand) { return CardWithFace(hand, false)->Child(0); },
                   [](engine::Node*, engine::Node* face) { face->AddComponent<engine::RawImage>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks the scoring at the end of a game and the panel that shows it. The first part tests the
 * point arithmetic and score texts alone, as a table of cases. The rest runs in a full scene:
 * EndGame fills the static hands and sets GVar::IsEnd, GAction::AShowEndPanel opens the panel, and
 * the points go out through GAction::ARefreshScore only after a frame has run. Tests therefore
 * step the scene before looking at scores or photos, and several place a second event before that
 * step on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "shell/ButtonGroup.h"
#include "table/MyButton.h"
#include "tests/cosmetics/CosmeticsScene.h"

namespace {

// One finished game, with all three arrays indexed by seat: cards left, points gained or lost, and
// the line of text shown.
struct PointsCase {
  std::array<int, 3> hands;
  std::array<int, 3> points;
  std::array<const char*, 3> texts;
};
class GamePointsTest : public testing::TestWithParam<PointsCase> {};

TEST_P(GamePointsTest, LosersPayTheirCardsToTheEmptyHand) {
  const PointsCase& c = GetParam();
  EXPECT_EQ(EndPanel::GamePoints(c.hands), c.points);
  // The text holds the card count and the signed points, each padded to two digits, so 7 cards
  // costing 7 points read "x07 = -07".
  for (size_t s = 0; s < 3; ++s) EXPECT_EQ(EndPanel::ScoreText(c.hands[s], c.points[s]), c.texts[s]) << "seat " << s;
  // Points balance only with exactly one empty hand. Hands of 0, 0 and 4 give 4 + 4 - 4 = 4, and
  // with no empty hand every seat just loses.
  if (std::count(c.hands.begin(), c.hands.end(), 0) == 1) {
    EXPECT_EQ(std::accumulate(c.points.begin(), c.points.end(), 0), 0);
  }
}
INSTANTIATE_TEST_SUITE_P(
    Games, GamePointsTest,
    testing::Values(PointsCase{{7, 0, 12}, {-7, 19, -12}, {"x07 = -07", "x00 = +19", "x12 = -12"}},
                    PointsCase{{0, 3, 5}, {8, -3, -5}, {"x00 = +08", "x03 = -03", "x05 = -05"}},
                    PointsCase{{1, 9, 0}, {-1, -9, 10}, {"x01 = -01", "x09 = -09", "x00 = +10"}},
                    // Two empty hands (both end points in one check): each gains the third's cards.
                    PointsCase{{0, 0, 4}, {4, 4, -4}, {"x00 = +04", "x00 = +04", "x04 = -04"}},
                    PointsCase{{2, 3, 4}, {-2, -3, -4}, {"x02 = -02", "x03 = -03", "x04 = -04"}}));

class EndPanelScene : public testing::Test {
 protected:
  void SetUp() override {
    game.StartLoaded();
    // Records the points and then passes them on to the table, so that tests can count the calls
    // while the scores still change as in play.
    GAction::ARefreshScore = [this](bool cmp, std::vector<int> points) {
      handedOn.push_back(points);
      game.Table().RefreshScore(cmp, points);
    };
  }
  // A game that has just ended with these hand sizes.
  void EndGame(std::array<int, 3> sizes) {
    // Numbers the cards on across the seats so that no card appears in two hands.
    int next = 0;
    for (size_t s = 0; s < 3; ++s) {
      GVar::PlayersCardsList[s].clear();
      for (int k = 0; k < sizes[s]; ++k) GVar::PlayersCardsList[s].push_back(next++);
    }
    GVar::IsEnd = true;
  }
  // The children of a seat's entry are found by position: 0 holds the photo, 1 the name, 2 the
  // card back and 3 the score text. Reordering them in the layout breaks these tests.
  engine::Node* Holder(int seat) { return game.End()->playersTransform[static_cast<size_t>(seat)]->Child(0); }
  std::string ScoreText(int seat) {
    return game.End()->playersTransform[static_cast<size_t>(seat)]->Child(3)->GetComponent<engine::Text>()->text;
  }

  CosmeticsScene game;
  std::vector<std::vector<int>> handedOn;
};

TEST_F(EndPanelScene, ShowsEverySeatAndHandsThePointsOnAFrameLater) {
  EndGame({7, 0, 12});
  GAction::AShowEndPanel(true);
  // Nothing may be handed on within the call itself.
  EXPECT_TRUE(handedOn.empty());
  game.Frames(2);
  ASSERT_EQ(handedOn.size(), 1u);
  EXPECT_EQ(handedOn[0], (std::vector<int>{-7, 19, -12}));
  // Every seat starts from 100 here, so -7, +19 and -12 give 93, 119 and 88.
  EXPECT_EQ(DbManager::MyDb.Score, (std::array<int, 3>{93, 119, 88}));
  EXPECT_EQ(ScoreText(0), "x07 = -07");
  EXPECT_EQ(ScoreText(1), "x00 = +19");
  const int pattern = DbManager::MyDb.CardBackPatternId;
  for (int s = 0; s < 3; ++s) {
    engine::Node* entry = game.End()->playersTransform[static_cast<size_t>(s)];
    EXPECT_EQ(entry->Child(1)->GetComponent<engine::Text>()->text, DbManager::MyDb.PlayerName[static_cast<size_t>(s)]);
    EXPECT_EQ(entry->Child(2)->GetComponent<engine::RawImage>()->texture,
              ResManager::CardBackPatternTexture[static_cast<size_t>(pattern)]);
    ASSERT_EQ(Holder(s)->ChildCount(), 1);
    auto* hair = Holder(s)->Child(0)->Child(2)->GetComponent<engine::Image>();
    EXPECT_EQ(hair->sprite, ResManager::HairTexture[static_cast<size_t>(DbManager::MyDb.HairId[static_cast<size_t>(s)])]);
  }
  // The photos must be changed on copies; hair or colours set on the shared template would show up
  // in later ones.
  EXPECT_EQ(engine::Resources::LoadTemplate("Photo")->ChildCount(), 5) << "the template itself stays untouched";
}

TEST_F(EndPanelScene, ShowCloseShowLeavesOnePhotoPerSeat) {
  EndGame({0, 4, 6});
  for (int round = 0; round < 3; ++round) {
    GAction::AShowEndPanel(true);
    game.Frames(2);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Holder(s)->ChildCount(), 1) << "round " << round << " seat " << s;
    game.End()->ClosePanel();
    // The old photos are gone after one frame, so the holders are empty before the next round.
    game.Frames(1);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Holder(s)->ChildCount(), 0);
  }
  // Even shown and closed within one frame.
  GAction::AShowEndPanel(true);
  // Closes the panel while the first showing still waits for its frame. Two showings are then
  // under way, and together they may leave only one photo per seat.
  game.End()->ClosePanel();
  GAction::AShowEndPanel(true);
  game.Frames(3);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(Holder(s)->ChildCount(), 1);
}

TEST_F(EndPanelScene, TwoEndPointsInOneCheckScoreTheGameOnce) {
  EndGame({0, 0, 9});
  GAction::AShowEndPanel(true);
  GAction::AShowEndPanel(true);
  game.Frames(3);
  GAction::AShowEndPanel(true);  // a late one, panel still up
  game.Frames(3);
  game.End()->ClosePanel();
  GAction::AShowEndPanel(true);  // and one after closing, same game
  game.Frames(3);
  ASSERT_EQ(handedOn.size(), 1u);
  // Both empty hands gain the 9 cards of the third, once: 100 + 9, 100 + 9 and 100 - 9. Scoring
  // twice would give 118, 118 and 82.
  EXPECT_EQ(DbManager::MyDb.Score, (std::array<int, 3>{109, 109, 91}));
  for (int s = 0; s < 3; ++s) EXPECT_EQ(Holder(s)->ChildCount(), 1);

  // The next game's end is scored again.
  game.End()->ClosePanel();
  // IsEnd drops for a frame between the two games, as it would with a new deal, and the next end
  // is scored again.
  GVar::IsEnd = false;
  game.Frames(1);
  EndGame({2, 0, 3});
  GAction::AShowEndPanel(true);
  game.Frames(2);
  ASSERT_EQ(handedOn.size(), 2u);
  EXPECT_EQ(handedOn[1], (std::vector<int>{-2, 5, -3}));
}

TEST_F(EndPanelScene, CountsTheGameThatEndedNotANewDeal) {
  EndGame({0, 3, 5});
  GAction::AShowEndPanel(true);
  // The hand sizes have to be taken when the panel is asked for. Counted a frame later, the new
  // deal has no empty hand and would give -17, -17 and -18.
  EndGame({17, 17, 18});  // dealt again before the panel counts
  game.Frames(2);
  ASSERT_EQ(handedOn.size(), 1u);
  EXPECT_EQ(handedOn[0], (std::vector<int>{8, -3, -5}));
  EXPECT_EQ(ScoreText(0), "x00 = +08");
}

TEST_F(EndPanelScene, LogsEachShowingAndTheReturnToTheStart) {
  EndGame({1, 0, 1});
  // Drops the lines logged while the scene was starting, because the whole log is compared below.
  engine::Log::Reset();
  GAction::AShowEndPanel(true);
  game.End()->ClosePanel();
  EXPECT_EQ(engine::Log::All(), (std::vector<std::string>{"show=True isEnd=True", "show=False isEnd=True", "ShowStartPanel"}));
}

TEST_F(EndPanelScene, ContinueHidesThePanelAndBringsBackTheStartControl) {
  game.scene.buttonGroup->StartButton();
  EndGame({0, 2, 2});
  GAction::AShowEndPanel(true);
  game.Frames(2);
  auto* group = game.Overlay("EndPanel")->GetComponent<engine::PanelGroup>();
  EXPECT_EQ(group->alpha, 1);
  // Presses the real button, so its connection to the panel is tested along with the closing.
  game.Overlay("EndPanel")->FindDeep("Close")->GetComponent<MyButton>()->Press();
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(game.scene.buttonGroup->startPanel->blocksRaycasts);
  EXPECT_FALSE(game.scene.buttonGroup->group2->blocksRaycasts);
}

TEST_F(EndPanelScene, TheWinLosePanelLiesAboveItAndEscapeClosesThatFirst) {
  EXPECT_LT(game.Overlay("EndPanel")->SiblingIndex(), game.Overlay("WinLosePanel")->SiblingIndex());
  // The hands 5, 0 and 5 give -5, +10 and -5, which takes seat 0 from 2 to -3. That ends the match
  // and opens the win/lose panel over this one.
  DbManager::MyDb.Score = {2, 100, 198};
  EndGame({5, 0, 5});
  GAction::AShowEndPanel(true);
  game.Frames(2);
  auto* end = game.Overlay("EndPanel")->GetComponent<engine::PanelGroup>();
  auto* winLose = game.Overlay("WinLosePanel")->GetComponent<engine::PanelGroup>();
  ASSERT_EQ(winLose->alpha, 1);
  // Sends one Escape and runs one frame, so each press is handled before the next and can close
  // only one panel.
  auto escape = [this] {
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::Key;
    key.text = "Escape";
    game.Engine().QueueInput(key);
    game.Frames(1);
  };
  escape();
  EXPECT_EQ(winLose->alpha, 0);
  EXPECT_EQ(end->alpha, 1);
  escape();
  EXPECT_EQ(end->alpha, 0);
  EXPECT_TRUE(game.scene.buttonGroup->startPanel->blocksRaycasts);
}

// One won match pays one diamond, saved, even when the game reached two
// end points.
TEST_F(EndPanelScene, AWonMatchPaysExactlyOneSavedDiamond) {
  // The hands below give +16, -6 and -10, so seat 1 falls from 4 to -2 and the match is over, with
  // seat 0 well ahead at 116.
  DbManager::MyDb.Score = {100, 4, 196};
  EndGame({0, 6, 10});
  // Saves made while the scene was starting are left out by counting from here.
  const int saves = game.Saves();
  GAction::AShowEndPanel(true);
  GAction::AShowEndPanel(true);
  game.Frames(3);
  EXPECT_EQ(DbManager::MyDb.Diamond, 1);
  // The scores are already back at 100 for the next match, so the 116, -2 and 186 that ended this
  // one are not seen here.
  EXPECT_EQ(DbManager::MyDb.Score, (std::array<int, 3>{100, 100, 100}));
  EXPECT_EQ(game.Saves() - saves, 3) << "points, diamond, reset";
  // Reloading replaces the diamond count in memory with the stored one, so a diamond that was
  // never saved would be lost here.
  DbManager::ASaveLoadData(false);
  EXPECT_EQ(DbManager::MyDb.Diamond, 1) << "the diamond is in the stored profile";
  EXPECT_EQ(game.Overlay("WinLosePanel")->GetComponent<engine::PanelGroup>()->alpha, 1);
}

}  // namespace

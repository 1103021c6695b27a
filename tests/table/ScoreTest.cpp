/*
 * Checks how scores, saves, diamonds and the match panel move together when a game's points are
 * applied. Each test starts a game and then overwrites the static DbManager::MyDb, so the starting
 * values are known. Saves are counted as a difference or recorded around the call, which keeps
 * those made while starting out of the result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "profile/WinLosePanel.h"
#include "tests/cosmetics/CosmeticsScene.h"

namespace {

struct ScoreCase {
  const char* name;
  // When false, the points are still added and saved, but no match is decided, so a score may stay
  // below zero.
  bool cmpWinLose;
  std::array<int, 3> before;
  std::vector<int> points;
  std::array<int, 3> after;
  int saves;
  enum { None, Win, Loss } panel;
};

class RefreshScoreTest : public testing::TestWithParam<ScoreCase> {
 protected:
  void SetUp() override { game.Start(); }
  CosmeticsScene game;
};

TEST_P(RefreshScoreTest, MovesShowsSavesAndEndsTheMatch) {
  const ScoreCase& c = GetParam();
  DbManager::MyDb.Score = c.before;
  const int saves = game.Saves();
  game.Table().RefreshScore(c.cmpWinLose, c.points);

  EXPECT_EQ(DbManager::MyDb.Score, c.after);
  EXPECT_EQ(game.Saves() - saves, c.saves);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(game.scene.table.seats[i].scoreText->text, std::to_string(c.after[i]));
    engine::Slider* bar = game.scene.table.seats[i].scoreBar;
    // The label shows the score as it is, even -195, while the bar is held to its own range.
    EXPECT_EQ(bar->Value(), std::clamp(static_cast<float>(c.after[i]), bar->minValue, bar->maxValue));
  }
  auto* panel = game.Overlay("WinLosePanel");
  EXPECT_EQ(panel->GetComponent<engine::PanelGroup>()->alpha, c.panel == ScoreCase::None ? 0 : 1);
  EXPECT_EQ(DbManager::MyDb.Diamond, c.panel == ScoreCase::Win ? 1 : 0);
  if (c.panel != ScoreCase::None) {
    EXPECT_EQ(panel->GetComponent<WinLosePanel>()->diamondObj->ActiveSelf(), c.panel == ScoreCase::Win);
  }
}

// In the first loss the human falls to 3 - 5 = -2; the points are saved, then the reset to 100. In
// the win, seat 1 reaches 7 - 7 = 0 exactly. In LossOutranksAWinInOneGame the human and seat 2
// both reach 4 - 4 = 0, and the human's loss decides, so no diamond is paid.
INSTANTIATE_TEST_SUITE_P(
    Matches, RefreshScoreTest,
    testing::Values(
        ScoreCase{"PointsMoveTheScores", true, {100, 100, 100}, {-5, 12, -7}, {95, 112, 93}, 1, ScoreCase::None},
        ScoreCase{"HumanBelowZeroLoses", true, {3, 150, 147}, {-5, 2, 3}, {100, 100, 100}, 2, ScoreCase::Loss},
        ScoreCase{"SeatAtExactlyZeroIsAWin", true, {100, 7, 193}, {7, -7, 0}, {100, 100, 100}, 3, ScoreCase::Win},
        ScoreCase{"LossOutranksAWinInOneGame", true, {4, 100, 4}, {-4, 8, -4}, {100, 100, 100}, 2, ScoreCase::Loss},
        ScoreCase{"NoMatchCheckWhenNotAsked", false, {5, 100, 195}, {-200, 0, 0}, {-195, 100, 195}, 1,
                  ScoreCase::None}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

// Resetting alone saves once and leaves the panel hidden.
TEST(ResetScore, PutsEveryScoreBackAtOneHundredAndSaves) {
  CosmeticsScene game;
  game.Start();
  DbManager::MyDb.Score = {12, 250, 38};
  const int saves = game.Saves();
  game.Table().ResetScore();
  EXPECT_EQ(DbManager::MyDb.Score, (std::array<int, 3>{100, 100, 100}));
  EXPECT_EQ(game.Saves() - saves, 1);
  EXPECT_EQ(game.Overlay("WinLosePanel")->GetComponent<engine::PanelGroup>()->alpha, 0);
}

TEST(WinLosePanel, OnlyAWinPaysAndSaves) {
  CosmeticsScene game;
  game.Start();
  auto* panel = game.Overlay("WinLosePanel")->GetComponent<WinLosePanel>();
  const int saves = game.Saves();
  // The loss goes first, so the counts after the win still measure from the same start.
  panel->SetPanel(false);
  EXPECT_EQ(DbManager::MyDb.Diamond, 0);
  EXPECT_EQ(game.Saves(), saves);
  panel->SetPanel(true);
  EXPECT_EQ(DbManager::MyDb.Diamond, 1);
  EXPECT_EQ(game.Saves(), saves + 1);
}

}  // namespace

// A stop between any two saves of a won match leaves a whole state in the
// file: the game's points, or the reset scores with the match's diamond.
TEST(WinLosePanel, AWonMatchSavesItsDiamondTogetherWithTheReset) {
  CosmeticsScene game;
  game.Start();
  DbManager::MyDb.Score = {100, 7, 193};
  auto previous = DbManager::ASaveLoadData;
  std::vector<std::pair<std::array<int, 3>, int>> saved;
  // Records each state before passing the call on, so the real saving still takes place.
  DbManager::ASaveLoadData = [&](bool save) {
    if (save) saved.push_back({DbManager::MyDb.Score, DbManager::MyDb.Diamond});
    previous(save);
  };
  game.Table().RefreshScore(true, {7, -7, 0});
  // The recording hook refers to the local list, so it is replaced before that list goes out of
  // scope.
  DbManager::ASaveLoadData = [previous](bool save) { previous(save); };
  ASSERT_EQ(saved.size(), 3u);
  // The first save holds the bare points, 100 + 7 and 7 - 7, with no diamond yet.
  EXPECT_EQ(saved[0], (std::pair<std::array<int, 3>, int>{{107, 0, 193}, 0}));
  for (size_t i = 1; i < saved.size(); ++i)
    EXPECT_EQ(saved[i], (std::pair<std::array<int, 3>, int>{{100, 100, 100}, 1})) << "save " << i;
}

TEST(WinLosePanel, ADiamondAtTheCapStaysThereAfterAWonMatch) {
  CosmeticsScene game;
  game.Start();
  DbManager::MyDb.Diamond = kDiamondCap;
  DbManager::MyDb.Score = {100, 7, 193};
  game.Table().RefreshScore(true, {7, -7, 0});
  EXPECT_EQ(DbManager::MyDb.Diamond, kDiamondCap);
  // Reads the stored state back, so the cap must hold there as well as in memory.
  DbManager::ASaveLoadData(false);
  EXPECT_EQ(DbManager::MyDb.Diamond, kDiamondCap);
}

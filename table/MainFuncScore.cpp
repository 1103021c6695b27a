// Scores: a game's points move the stored scores; a score at zero or below
// ends the match (a loss when it is the human's), and all scores start
// again at 100.
#include <string>

#include "hubs/DbManager.h"
#include "hubs/TableEvent.h"
#include "profile/WinLosePanel.h"
#include "table/MainFunc.h"

void MainFunc::ShowScores() {
  for (size_t i = 0; i < 3; ++i) {
    int score = DbManager::MyDb.Score[i];
    if (playersScoreSlider[i]) playersScoreSlider[i]->SetValueWithoutNotify(static_cast<float>(score));
    if (playersScoreText[i]) playersScoreText[i]->text = std::to_string(score);
  }
}

void MainFunc::RefreshScore(bool cmpWinLose, const std::vector<int>& scores) {
  for (size_t i = 0; i < scores.size() && i < 3; ++i) DbManager::MyDb.Score[i] += scores[i];
  ShowScores();
  DbManager::ASaveLoadData(true);
  if (!cmpWinLose) return;
  if (DbManager::MyDb.Score[0] <= 0) {
    GMethod::RaiseMatchEnd(false);
    if (winLosePanel) { winLosePanel->ShowPanel(true); winLosePanel->SetPanel(false); }
    ResetScore();
  }
  if (DbManager::MyDb.Score[1] <= 0 || DbManager::MyDb.Score[2] <= 0) {
    GMethod::RaiseMatchEnd(true);
    // The reset's scores go into the same save as the match's diamond, so
    // a stop between two saves can neither pay the match twice nor lose it.
    DbManager::MyDb.Score = {100, 100, 100};
    if (winLosePanel) { winLosePanel->ShowPanel(true); winLosePanel->SetPanel(true); }
    ResetScore();
  }
}

void MainFunc::ResetScore() {
  DbManager::MyDb.Score = {100, 100, 100};
  RefreshScore(false, {0, 0, 0});
}

/*
 * Fills in the match result and pays the reward for a win; showing the panel is a separate call.
 */
#include "profile/WinLosePanel.h"

#include "hubs/DbManager.h"
#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "hubs/Panels.h"
#include "language/MyText.h"

void WinLosePanel::Start() { _cg = node()->GetComponent<engine::PanelGroup>(); }

void WinLosePanel::ShowPanel(bool show) {
  // ShowPanel may come before Start.
  if (!_cg) _cg = node()->GetComponent<engine::PanelGroup>();
  GMethod::SetCg(_cg, show);
}

void WinLosePanel::SetPanel(bool win) {
  if (diamondObj) diamondObj->SetActive(win);
  MyUiAction::GetYyText(titleText, win ? "你赢了" : "你输了", GSave::YyID);
  if (win) {
    // Each call with a win pays again, so call it once a match.
    AddDiamonds(DbManager::MyDb);
    DbManager::ASaveLoadData(true);
  }
}

/*
 * Ties the name field and the diamond text to the profile in DbManager::MyDb, where slot 0 holds
 * the player's name.
 */
#include "shell/OptionPanel.h"

#include "hubs/DbManager.h"
#include "hubs/Panels.h"

void OptionPanel::Awake() {
  if (!playerNameIf) return;
  playerNameIf->characterLimit = PlayerNameLimit;
  // The field may outlive this panel; the reference tells when it has not.
  engine::NodeRef self(node());
  playerNameIf->onEndEdit.Add([this, self](const std::string&) {
    if (self) PlayerNameInputEnd();
  });
}

void OptionPanel::Start() {
  // ShowPanel uses this group, so Start has to come first.
  _cg = node()->GetComponent<engine::PanelGroup>();
  if (playerNameIf) playerNameIf->SetText(DbManager::MyDb.PlayerName[0]);
}

void OptionPanel::ShowPanel(bool show) {
  if (diamondText) diamondText->text = std::to_string(DbManager::MyDb.Diamond);
  GMethod::SetCg(_cg, show);
}

void OptionPanel::PlayerNameInputEnd() {
  if (!playerNameIf) return;
  // The default goes into the field before the name is read back, so field and profile agree.
  if (playerNameIf->GetText().empty()) playerNameIf->SetText(DefaultPlayerName);
  DbManager::MyDb.PlayerName[0] = playerNameIf->GetText();
  DbManager::ASaveLoadData.Invoke(true);
}

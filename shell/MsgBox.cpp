#include "shell/MsgBox.h"

#include "hubs/GAction.h"
#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "hubs/Panels.h"

void MsgBox::Awake() {
  GAction::AShowMsgBox = [this](std::string key) { ShowMsgBox(key); };
}

void MsgBox::OnDestroy() { GAction::AShowMsgBox.Reset(); }

void MsgBox::ShowMsgBox(const std::string& key) {
  if (msgText) {
    // Without a language manager the key is the text, as for a missing key.
    if (MyUiAction::GetYyText) MyUiAction::GetYyText.Invoke(msgText, key, GSave::YyID);
    else msgText->text = key;
  }
  GMethod::ChangeScenesAnimationIO(node(), "in");
  engine::Spawn(MsgOut2());
}

engine::Task<> MsgBox::MsgOut2() {
  // The box may be gone when the wait ends; only its node is touched then.
  engine::NodeRef self(node());
  co_await engine::DelaySeconds(ShowSeconds);
  if (engine::Node* box = self.Get()) GMethod::ChangeScenesAnimationIO(box, "out");
}

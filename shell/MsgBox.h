#pragma once
// The message box: one panel of the scene, reused for every message. A
// message is looked up in the current language, the panel fades and grows
// in over 0.25 s, and 2 s of game time later it fades and shrinks out and
// its node is deactivated. Every message starts its own timer and no timer
// is cancelled, so a message raised 1.5 s after another is closed by the
// first one's timer 0.5 s later. A message raised while the box is already
// closing stays up its full two seconds: the closing that was under way
// neither fades it nor switches the box off.
#include <string>

#include "language/MyText.h"
#include "platform/async/Task.h"
#include "platform/engine/Node.h"

class MsgBox : public engine::ComponentOf<MsgBox> {
 public:
  static constexpr double ShowSeconds = 2.0;

  MyText* msgText = nullptr;

  // Becomes the handler of GAction::AShowMsgBox.
  void Awake() override;
  void OnDestroy() override;
  void RemapAfterClone(const engine::CloneMap& map) override { msgText = map.Remap(msgText); }

  void ShowMsgBox(const std::string& key);
  engine::Task<> MsgOut2();
};

#pragma once
// The start button's panel and the group of buttons that replaces it once a
// game is dealt.
#include "platform/engine/Node.h"
#include "platform/ui/PanelGroup.h"

class ButtonGroup : public engine::ComponentOf<ButtonGroup> {
 public:
  engine::PanelGroup* startPanel = nullptr;
  engine::PanelGroup* group2 = nullptr;

  void StartButton();
  void RestoreButtonState();
  void RemapAfterClone(const engine::CloneMap& map) override {
    startPanel = map.Remap(startPanel);
    group2 = map.Remap(group2);
  }
};

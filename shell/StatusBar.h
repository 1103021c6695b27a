#pragma once
// Shows the Android status bar over the game when the component is created.
// From API level 30: light icons over a fully transparent bar, through the
// window's insets controller. Before that: the window flag that keeps the
// bar from being hidden. The window is changed on the Android UI thread,
// later; creation does not wait for it. Off Android nothing happens.
#include "platform/engine/Component.h"

class StatusBar : public engine::ComponentOf<StatusBar> {
 public:
  void Awake() override;
};

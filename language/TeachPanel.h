#pragma once
// Behind the rules button: every press makes a new rules panel from
// the template "UI/TeachPanelObj" under this component's node and fills it,
// so a panel always shows the language in force when it opened. Two presses
// make two panels, one over the other, each closed by its own button.
#include "platform/engine/Node.h"

class TeachPanel : public engine::ComponentOf<TeachPanel> {
 public:
  // `show` is not consulted: every call opens a panel.
  void ShowTeachPanel(bool show);

 private:
  // Loaded on first use and kept.
  engine::Node* _teachPanelObj = nullptr;
};

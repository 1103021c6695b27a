#pragma once
// The match result: "you win" with a diamond, or "you lose".
#include "platform/ui/PanelGroup.h"

class MyText;

class WinLosePanel : public engine::ComponentOf<WinLosePanel> {
 public:
  MyText* titleText = nullptr;
  engine::Node* diamondObj = nullptr;

  void Start() override;
  void ShowPanel(bool show);
  void SetPanel(bool win);

 private:
  engine::PanelGroup* _cg = nullptr;
};

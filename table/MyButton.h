#pragma once
// The game's button: carries a card id (hand cards) or a rank key (the
// chooser's buttons) and a selection flag, and grows its highlight labels
// while pressed.
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

class MyButton : public engine::ComponentOf<MyButton, engine::Button> {
 public:
  bool isOn = false;
  std::string label;
  int id = 0;
  std::string msg;
  std::vector<engine::Text*> highlightText;
  // A card of the hand: every click flips isOn and raises or lowers the
  // card's face (its CardItem).
  bool selectsOnClick = false;

  void RemapAfterClone(const engine::CloneMap& map) override;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;
  void OnClicked() override;
};

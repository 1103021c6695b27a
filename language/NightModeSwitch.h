#pragma once
// The settings' day-or-night switch: a toggle that shows the theme manager's
// mode when the scene starts and sets it when flipped, its knob at the left
// by day and at the right by night.
#include "language/MyToggle.h"
#include "platform/engine/Node.h"

class NightModeSwitch : public engine::ComponentOf<NightModeSwitch> {
 public:
  MyToggle* toggle = nullptr;
  engine::Node* knob = nullptr;
  float knobTravel = 0;  // from the left end to the right end, in units

  NightModeSwitch() = default;
  NightModeSwitch(const NightModeSwitch&) = delete;

  void Awake() override;
  void Start() override;

 private:
  void PlaceKnob(bool on);
  float _knobLeft = 0;
};

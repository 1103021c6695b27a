#include "language/NightModeSwitch.h"

#include "hubs/GSave.h"
#include "language/ThemeManager.h"

void NightModeSwitch::Awake() {
  if (knob) _knobLeft = knob->Rect().anchoredPosition.x;
  if (!toggle) return;
  toggle->onValueChanged.Add([this](bool on) {
    PlaceKnob(on);
    ThemeManager::SetNightMode(on);
  });
}

// The theme manager has read the stored mode by now: it starts first.
void NightModeSwitch::Start() {
  const bool night = GSave::isNightMode != 0;
  if (toggle) toggle->SetIsOn(night, false);
  PlaceKnob(night);
}

void NightModeSwitch::PlaceKnob(bool on) {
  if (knob) knob->Rect().anchoredPosition.x = _knobLeft + (on ? knobTravel : 0);
}

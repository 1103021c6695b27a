/*
 * Scales the highlight labels on state changes, keeps them pointing at the right texts after
 * cloning, and turns clicks into selection for hand cards.
 */
#include "table/MyButton.h"

#include "table/CardItem.h"

void MyButton::DoStateTransition(engine::SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  float scale = 0;
  if (state == engine::SelectionState::Pressed) scale = 1.2f;
  if (state == engine::SelectionState::Normal) scale = 1.0f;
  // Zero means neither Pressed nor Normal: the labels keep their scale.
  if (scale == 0) return;
  for (engine::Text* t : highlightText)
    if (t && t->node()) t->node()->Rect().localScale = {scale, scale};
}

void MyButton::RemapAfterClone(const engine::CloneMap& map) {
  engine::Button::RemapAfterClone(map);
  for (auto*& t : highlightText) t = map.Remap(t);
}

void MyButton::OnClicked() {
  if (!selectsOnClick) return;
  isOn = !isOn;
  if (auto* item = node()->GetComponent<CardItem>()) item->CardUpDown(isOn);
}

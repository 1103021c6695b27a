/*
 * Pointer events set a control's state, and each state change recolours its target graphic.
 * Button, Toggle and Slider build on this: they check that the control is interactable before
 * acting on the pointer, then store the new value and only afterwards tell their listeners. Awake
 * has to run before the first tint, because it takes the colour that the tints are multiplied
 * with.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/KeptScratch.h"
#include "platform/engine/Node.h"
#include "platform/ui/PanelGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && PanelGroup::InteractableAt(node());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = node()->GetComponent<Graphic>();
  // The graphic's colour at this moment becomes the base for every later tint, replacing whatever
  // normalColor held.
  if (targetGraphic) normalColor = targetGraphic->color;
  SetState(IsInteractable() ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Selectable::RefreshStates(Node* root) {
  if (!root) return;
  // Asked at every change of a panel or of the controls: the list's room is
  // kept for the next call.
  KeptScratch<std::vector<Selectable*>> list;
  std::vector<Selectable*>& all = *list;
  root->GetComponentsInChildren(all);
  // A pressed control is left alone here; its pointer up asks IsInteractable again and settles it.
  for (Selectable* s : all)
    if (s->state_ == SelectionState::Normal || s->state_ == SelectionState::Disabled)
      s->SetState(s->IsInteractable() ? SelectionState::Normal : SelectionState::Disabled, true);
}

void Selectable::RemapAfterClone(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) SetState(SelectionState::Pressed);
}
void Selectable::OnPointerUp(const PointerEventData&) {
  // Asked afresh, so a control switched off while held down ends up Disabled and not Normal.
  SetState(IsInteractable() ? SelectionState::Normal : SelectionState::Disabled);
}

void Selectable::SetState(SelectionState state, bool instant) {
  state_ = state;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
  if (!targetGraphic) return;
  Color tint = Color::White();
  if (state == SelectionState::Pressed) tint = pressedColor;
  if (state == SelectionState::Disabled) tint = disabledColor;
  // Computed from normalColor and not from the current colour, so repeated changes do not darken
  // it further: a channel of 0.5 is 0.39 while pressed and 0.5 again after.
  targetGraphic->color = {normalColor.r * tint.r, normalColor.g * tint.g, normalColor.b * tint.b,
                          normalColor.a * tint.a};
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }
void Button::Press() {
  if (!IsInteractable()) return;
  OnClicked();
  onClick.Invoke();
}

void Toggle::SetIsOn(bool on, bool notify) {
  // Setting the same value does nothing, so no event fires twice for one state.
  if (on == isOn) return;
  isOn = on;
  if (graphic) graphic->color.a = on ? 1.0f : 0.0f;
  if (on && group) {
    // Switch the other toggles of the group off. A toggle joins a group by
    // its `group` field, wherever it sits, so the search covers the group's
    // whole tree and not only the group's own subtree.
    std::vector<Toggle*> all;
    if (Node* groupNode = group->node()) groupNode->Root()->GetComponentsInChildren(all);
    // The others fire their events even when notify is false here, and before this toggle's own
    // event. Their calls pass false, so they never search the group again.
    for (Toggle* t : all)
      if (t != this && t->group == group && t->isOn) t->SetIsOn(false, true);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  // Clicking the toggle that is on would leave the group with none on. Only clicks are held to
  // this; SetIsOn(false) from code still works.
  if (isOn && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn);
}

void Toggle::RemapAfterClone(const CloneMap& map) {
  Selectable::RemapAfterClone(map);
  graphic = map.Remap(graphic);
  group = map.Remap(group);
}

float Slider::NormalizedValue() const {
  // An empty range gives 0 rather than dividing by zero.
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValueWithoutNotify(float v) {
  // Needs minValue no greater than maxValue; std::clamp is undefined otherwise.
  v = std::clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping and rounding: with whole numbers, a drag from 3.1 to 3.3 stays at 3
  // and fires nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  bool horizontal = direction == Direction::LeftToRight;
  if (fillRect) {
    auto& r = fillRect->Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = horizontal ? Vec2{t, 1} : Vec2{1, t};
  }
  if (handleRect) {
    auto& r = handleRect->Rect();
    r.anchorMin = r.anchorMax = horizontal ? Vec2{t, 0.5f} : Vec2{0.5f, t};
    r.anchoredPosition = {0, 0};
  }
}

void Slider::SetFromPointer(Vec2 position) {
  if (!IsInteractable()) return;
  engine::Rect r = node()->WorldRect();
  bool horizontal = direction == Direction::LeftToRight;
  float t = horizontal ? (r.width > 0 ? (position.x - r.x) / r.width : 0)
                       : (r.height > 0 ? (position.y - r.y) / r.height : 0);
  // With a range of 0 to 10, a pointer three quarters along gives 7.5, stored as 8 when
  // wholeNumbers is set. Pointers beyond the ends give the end values.
  SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::RemapAfterClone(const CloneMap& map) {
  Selectable::RemapAfterClone(map);
  fillRect = map.Remap(fillRect);
  handleRect = map.Remap(handleRect);
}

}  // namespace engine

#pragma once
// Controls with visual states (normal, highlighted, pressed, selected,
// disabled). The default transition tints the target graphic; subclasses
// may override `DoStateTransition`.
#include "platform/engine/Delegate.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Pointer.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

  // Interactable itself and under no panel group that turns interaction off.
  bool IsInteractable() const;
  // Brings every control under `root` to the normal or disabled look after
  // a panel group changed its interaction flag.
  static void RefreshStates(Node* root);
  SelectionState CurrentState() const { return state_; }
  void Awake() override;
  void RemapAfterClone(const CloneMap& map) override;

  bool TakesPress() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;
  virtual void DoStateTransition(SelectionState state, bool instant);
  void SetState(SelectionState state, bool instant = false);
 private:
  SelectionState state_ = SelectionState::Normal;
};

class Button : public ComponentOf<Button, Selectable> {
 public:
  // Click handlers: added in order; `RemoveAllListeners` drops them all.
  struct ClickEvent {
    Event<> handlers;
    void AddListener(std::function<void()> h) { handlers.Add(std::move(h)); }
    void RemoveAllListeners() { handlers.Clear(); }
    void Invoke() const { handlers.Invoke(); }
  } onClick;
  bool TakesClick() const override { return true; }
  void OnPointerClick(const PointerEventData&) override;
  // What a click does, without a pointer (keyboard, automation).
  void Press();

 protected:
  // What the button does by itself on a click, before the handlers run: a
  // button made by the thousand (a card) then needs no handler of its own.
  virtual void OnClicked() {}
};

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  bool isOn = false;
  Graphic* graphic = nullptr;  // shown while on
  ToggleGroup* group = nullptr;
  Event<bool> onValueChanged;
  void SetIsOn(bool on, bool notify = true);
  bool TakesClick() const override { return true; }
  void OnPointerClick(const PointerEventData&) override;
  void RemapAfterClone(const CloneMap& map) override;
};

class ToggleGroup : public ComponentOf<ToggleGroup> {
 public:
  bool allowSwitchOff = false;
};

class Slider : public ComponentOf<Slider, Selectable> {
 public:
  enum class Direction { LeftToRight, BottomToTop };
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Node* fillRect = nullptr;    // stretched from the start to the value
  Node* handleRect = nullptr;  // placed at the value
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Setting a new value fires the change handlers; the same value does not.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;

  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEventData&) override;
  void OnDrag(const PointerEventData&) override;
  void RemapAfterClone(const CloneMap& map) override;
 private:
  void SetFromPointer(Vec2 position);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine

#pragma once
// Pointer events as widgets receive them. A component that wants them also
// derives from PointerHandler and says which kinds it takes; the event system
// gives each kind to the first such component found from the hit node up.
#include <string>

#include "platform/engine/Math.h"

namespace engine {

class Node;

struct PointerEventData {
  Vec2 position;       // canvas units
  Vec2 pressPosition;
  Vec2 delta;
  float scroll = 0;
  Node* pressed = nullptr;  // node that took the press
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool TakesPress() const { return false; }
  virtual bool TakesClick() const { return false; }
  virtual bool TakesDrag() const { return false; }
  virtual bool TakesScroll() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnScroll(const PointerEventData&) {}
  // Keyboard focus (input fields).
  virtual bool TakesFocus() const { return false; }
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnTextInput(const std::string& /*text*/) {}
  virtual void OnKey(const std::string& /*key*/) {}
};

}  // namespace engine

#pragma once
// Pointer and keyboard input for the widget tree. Pointer events are
// hit-tested against the tree in drawing order (the last drawn on top):
// inactive nodes, subtrees of panel groups that do not catch input and
// anything outside a mask are passed over. Each kind of event goes to the
// first component from the hit node up that takes it.
#include <string>

#include "platform/engine/Delegate.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Pointer.h"

namespace engine {

class EventSystem {
 public:
  // Becomes the engine's input dispatcher and the layout pass.
  static void Install(Engine& engine);
  static void Dispatch(const InputEvent& event);
  // Topmost node whose graphic takes pointer input at `position`.
  static Node* HitTest(Vec2 position);
  static void Focus(PointerHandler* handler);
  static PointerHandler* Focused();
  // The node whose component took the latest click (automation replies).
  static Node* LastClickTarget();
  // The node that took the latest press, even when no click followed.
  static Node* LastPressTarget();
  // Keys that no focused field took (Escape, arrows, F12...).
  static Event<std::string>& UnhandledKey();
  static void Reset();
};

}  // namespace engine

#pragma once
// A list that scrolls its content by dragging or the wheel, clamped so the
// content never leaves the viewport (the node itself, which should carry a
// Mask). The content's top edge starts at the viewport's top.
#include "platform/engine/Node.h"
#include "platform/ui/Pointer.h"

namespace engine {

class ScrollRect : public ComponentOf<ScrollRect>, public PointerHandler {
 public:
  Node* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  float scrollStep = 80;

  bool TakesDrag() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;
  void RemapAfterClone(const CloneMap& map) override { content = map.Remap(content); }
  // Moves the content by `delta` canvas units, clamped.
  void ScrollBy(Vec2 delta);
};

}  // namespace engine

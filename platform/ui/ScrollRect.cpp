/*
 * Turns pointer drags and wheel steps into clamped moves of the content's anchored position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace engine {

void ScrollRect::ScrollBy(Vec2 delta) {
  if (!content) return;
  Vec2 view = node()->Size();
  Vec2 size = content->Size();
  auto& pos = content->Rect().anchoredPosition;
  if (vertical) {
    // Content 500 tall in a view of 300 may move from 0 to 200; shorter content is held at 0.
    float maxY = std::max(0.0f, size.y - view.y);
    pos.y = std::clamp(pos.y + delta.y, 0.0f, maxY);
  }
  if (horizontal) {
    float maxX = std::max(0.0f, size.x - view.x);
    pos.x = std::clamp(pos.x + delta.x, -maxX, 0.0f);
  }
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  Vec2 scale = node()->WorldScale();
  // A zero scale gives no movement instead of a division by zero.
  ScrollBy({scale.x != 0 ? e.delta.x / scale.x : 0, scale.y != 0 ? e.delta.y / scale.y : 0});
}

void ScrollRect::OnScroll(const PointerEventData& e) { ScrollBy({0, -e.scroll * scrollStep}); }

}  // namespace engine

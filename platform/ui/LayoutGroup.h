#pragma once
// Arranges a node's active children in a row, a column or a grid, each child
// keeping its own size, aligned inside the node by `childAlignment`. Runs in
// the engine's layout pass, before hit-testing and drawing.
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"

namespace engine {

class LayoutGroup : public ComponentOf<LayoutGroup> {
 public:
  enum class Axis { Horizontal, Vertical, Grid };
  Axis axis = Axis::Horizontal;
  float spacing = 0;
  Vec2 cellSize{100, 100};    // Grid
  int columns = 4;            // Grid
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Grows the node to fit its children along the layout axis (lists).
  bool fitContent = false;
  // Row or column: gives every child this size when set (non-zero).
  Vec2 childSize{0, 0};
  // Row or column: overlaps the children more when they do not fit, so a
  // hand of 18 cards still fits the table's width.
  bool shrinkSpacingToFit = false;

  void Arrange();
  void Awake() override;
  void OnDestroy() override;
  // Lays out every live, active layout group (parents before children).
  static void ArrangeAll();
};

}  // namespace engine

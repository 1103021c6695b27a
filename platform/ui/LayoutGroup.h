#pragma once
// Arranges a node's active children in a row, a column or a grid, each child
// keeping its own size, aligned inside the node by `childAlignment`. Runs in
// the engine's layout pass, before hit-testing and drawing, and only when
// something a layout reads has changed (Node::LayoutGeneration): sizes,
// anchors, children, their flags. The settings below are plain fields: a
// change to one after the group was first laid out is followed by
// MarkChanged.
#include <cstdint>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"

namespace engine {

// The settings a layout group compares with those of its last arrangement,
// in one block: a look at a group laid out compares it a few words at a time.
struct LayoutSettings {
  enum class Axis { Horizontal, Vertical, Grid };
  Axis axis = Axis::Horizontal;
  float spacing = 0;
  Vec2 cellSize{100, 100};    // Grid
  int columns = 4;            // Grid
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Grows the node to fit its children along the layout axis (lists).
  bool fitContent = false;
  bool operator==(const LayoutSettings&) const = default;
  // Bit for bit (a -0 is not taken for a 0), every byte up to fitContent's.
  bool SameBits(const LayoutSettings& other) const;
};

class LayoutGroup : public ComponentOf<LayoutGroup>, public LayoutSettings {
 public:
  // Row or column: gives every child this size when set (non-zero).
  Vec2 childSize{0, 0};
  // Row or column: overlaps the children more when they do not fit, so a
  // long row of icons still fits its parent's width.
  bool shrinkSpacingToFit = false;

  void Arrange();
  // A setting has changed: the group is laid out again in the next pass.
  void MarkChanged();
  void Awake() override;
  void OnDestroy() override;
  // Lays out every live, active layout group (parents before children).
  // Asked twice in most frames, which mostly change nothing a layout reads:
  // that answer is inline.
  static void ArrangeAll() {
    if (Node::LayoutGeneration() == stillAt_ && Node::MoveGeneration() == movesAt_) return;
    ArrangeLooked();
  }

 private:
  // ArrangeAll once something a layout reads may have changed.
  static void ArrangeLooked();
  // The generations at the end of the last pass that found every group laid
  // out (see ArrangeLooked).
  static inline uint64_t stillAt_ = ~uint64_t{0};
  static inline uint64_t movesAt_ = ~uint64_t{0};
  // The layout pass runs twice a frame; a row whose settings, size and
  // children are as its last arrangement left them (and which that
  // arrangement did not change) is already laid out, and is skipped.
  // Whether it arranged the group and that changed something; `pass`
  // numbers the layout pass (Node::SizeInPass).
  bool ArrangeIfChanged(uint64_t pass);
  // Settled, with its settings and everything from its node up as they were
  // then (Node::SizeSameSince): laid out, nothing to look at.
  bool StandsAsSettled() const;
  // Arrange, the group's size being `area`. Whether it changed any child's
  // rectangle; `spanChanged` is set when it changed the span of a child's
  // anchors, which its size follows.
  bool ArrangeWithin(Vec2 area, bool& spanChanged);
  // What Arrange reads besides the children: the settings and the group's
  // own size.
  struct Settings {
    LayoutSettings own;
    Vec2 size, sizeDelta;
    bool operator==(const Settings&) const = default;
  };
  Settings CurrentSettings(uint64_t pass) const;
  Settings settledSettings_{};
  // The layout generation at which settledSettings_ last held (see
  // Node::SizeSameSince).
  uint64_t settledAt_ = 0;
  std::vector<Node*> kids_;  // the children arranged, kept between arrangements
  bool settled_ = false;
};

}  // namespace engine

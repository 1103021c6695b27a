#pragma once
// A node's rectangle, in the layout units of the 1080 x 1920 canvas.
// The pivot is the node's local origin; `anchoredPosition` places the pivot
// relative to the anchor reference point inside the parent's rectangle;
// `sizeDelta` is the size beyond what the anchors span. Offsets are the
// distances of the lower-left and upper-right edges from their anchors.
// `rotationX` turns the node about its horizontal axis: it is drawn with its
// height multiplied by |cos(rotationX)|.
#include "platform/engine/Math.h"

namespace engine {

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float rotationX = 0;  // degrees

  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
  void SetOffsetMin(Vec2 v) {
    Vec2 d = v - OffsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = anchoredPosition + d * (Vec2{1, 1} - pivot);
  }
  void SetOffsetMax(Vec2 v) {
    Vec2 d = v - OffsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + d * pivot;
  }
  // Anchors at one point with a fixed size.
  void SetFixed(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f}) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
  }
  // Stretches over the parent, inset by the given margins.
  void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    sizeDelta = {-(left + right), -(bottom + top)};
  }
};

// Maps a node's local coordinates (origin at its pivot) to canvas coordinates.
struct WorldTransform {
  Vec2 origin{0, 0};
  Vec2 scale{1, 1};
  Vec2 Apply(Vec2 local) const { return origin + local * scale; }
  Vec2 Inverse(Vec2 world) const { return (world - origin) / scale; }
};

// A rectangle in some coordinate space: lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace engine

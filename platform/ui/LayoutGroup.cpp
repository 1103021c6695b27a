#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {
namespace {
float AlignFactorX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0;
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
    default: return 1;
  }
}
float AlignFactorY(TextAnchor a) {  // 0 top, 1 bottom
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 0;
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
    default: return 1;
  }
}
// Bit for bit, so that a -0 is not taken for the 0 that would replace it.
bool Same(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A group mostly lays out what is already in place. Taking a rectangle for
// writing tells every layout to look again (Node::LayoutGeneration), so
// what already holds its value is left untouched. Each write says whether
// it changed the value as == sees it (a -0 written over a 0 does not): a
// child's value is written at most once an arrangement, so an arrangement
// none of whose writes changed anything left its children as they were.
bool SetSizeDelta(Node* node, Vec2 sizeDelta) {
  const Vec2 now = static_cast<const Node*>(node)->Rect().sizeDelta;
  if (Same(sizeDelta, now)) return false;
  node->Rect().sizeDelta = sizeDelta;
  return !(sizeDelta == now);
}
void SetSize(Node* node, Vec2 size) { SetSizeDelta(node, node->SizeDeltaFor(size)); }
// A child's, under a parent whose size is known.
bool SetSize(Node* child, Vec2 size, Vec2 parentSize) {
  return SetSizeDelta(child, child->SizeDeltaGivenParentSize(size, parentSize));
}

// Places a child of this size so that its rectangle's top-left corner sits
// at (x, y), measured from the parent's top-left corner (y downwards).
// Whether it changed a value. A child's size under its parent is worked out
// from its anchors' span alone (Node::SizeGivenParentSize), which is +0 at
// the corner: `spanChanged` is set when the anchors it replaced spanned
// anything else, bit for bit, so that the size read before may differ.
bool PlaceTopLeft(Node* child, Vec2 size, float x, float y, bool& spanChanged) {
  const engine::RectTransform& now = static_cast<const Node*>(child)->Rect();
  const Vec2 corner{0, 1};
  const Vec2 position{x + size.x * now.pivot.x, -(y + size.y * (1 - now.pivot.y))};
  const bool anchorsInPlace = Same(now.anchorMin, corner) && Same(now.anchorMax, corner);
  if (anchorsInPlace && Same(now.anchoredPosition, position)) return false;
  const bool changed = !(now.anchorMin == corner && now.anchorMax == corner && now.anchoredPosition == position);
  if (!anchorsInPlace && !Same(now.anchorMax - now.anchorMin, corner - corner)) spanChanged = true;
  auto& r = child->Rect();
  r.anchorMin = r.anchorMax = corner;
  r.anchoredPosition = position;
  return changed;
}
}  // namespace

void LayoutGroup::Arrange() {
  bool spanChanged = false;
  ArrangeWithin(node()->Size(), spanChanged);
}

// The children's sizes are worked out from the group's size as it stands
// (`own`, renewed when the group fits itself to them) rather than by a climb
// to the root for each: the same arithmetic on the same values.
bool LayoutGroup::ArrangeWithin(Vec2 area, bool& spanChanged) {
  Node* self = node();
  bool changed = false;
  std::vector<Node*>& kids = kids_;
  kids.clear();
  for (int i = 0; i < self->ChildCount(); ++i)
    if (Node* c = self->Child(i); c->ActiveSelf() && !c->IsDestroyed()) kids.push_back(c);
  Vec2 own = area;
  float innerW = area.x - paddingLeft - paddingRight;
  float innerH = area.y - paddingTop - paddingBottom;
  float ax = AlignFactorX(childAlignment), ay = AlignFactorY(childAlignment);

  if (axis == Axis::Grid) {
    int cols = std::max(1, columns);
    int rows = static_cast<int>((kids.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
    float usedW = cols * cellSize.x + (cols - 1) * spacing;
    float usedH = rows * cellSize.y + std::max(0, rows - 1) * spacing;
    if (fitContent) {
      SetSize(self, {area.x, usedH + paddingTop + paddingBottom});
      own = self->Size();
      innerH = usedH;
    }
    float x0 = paddingLeft + (innerW - usedW) * ax, y0 = paddingTop + (innerH - usedH) * ay;
    for (size_t i = 0; i < kids.size(); ++i) {
      int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
      changed |= SetSize(kids[i], cellSize, own);
      changed |= PlaceTopLeft(kids[i], kids[i]->SizeGivenParentSize(own), x0 + col * (cellSize.x + spacing),
                              y0 + row * (cellSize.y + spacing), spanChanged);
    }
    return changed;
  }

  bool horizontal = axis == Axis::Horizontal;
  if (childSize.x > 0 && childSize.y > 0)
    for (Node* c : kids) changed |= SetSize(c, childSize, own);
  float gap = spacing;
  float sizes = 0;
  for (Node* c : kids) sizes += horizontal ? c->SizeGivenParentSize(own).x : c->SizeGivenParentSize(own).y;
  float room = horizontal ? innerW : innerH;
  if (shrinkSpacingToFit && kids.size() > 1 && sizes + gap * static_cast<float>(kids.size() - 1) > room)
    gap = (room - sizes) / static_cast<float>(kids.size() - 1);
  float total = kids.empty() ? 0 : sizes + gap * static_cast<float>(kids.size() - 1);
  if (fitContent) {
    if (horizontal) { SetSize(self, {total + paddingLeft + paddingRight, area.y}); innerW = total; }
    else { SetSize(self, {area.x, total + paddingTop + paddingBottom}); innerH = total; }
    own = self->Size();
  }
  float cursor = horizontal ? paddingLeft + (innerW - total) * ax : paddingTop + (innerH - total) * ay;
  for (Node* c : kids) {
    Vec2 s = c->SizeGivenParentSize(own);
    if (horizontal) {
      changed |= PlaceTopLeft(c, s, cursor, paddingTop + (innerH - s.y) * ay, spanChanged);
      cursor += s.x + gap;
    } else {
      changed |= PlaceTopLeft(c, s, paddingLeft + (innerW - s.x) * ax, cursor, spanChanged);
      cursor += s.y + gap;
    }
  }
  return changed;
}

namespace {
std::vector<LayoutGroup*>& Live() { static std::vector<LayoutGroup*> groups; return groups; }
}  // namespace

LayoutGroup::Settings LayoutGroup::CurrentSettings(uint64_t pass) const {
  const Node* self = node();
  return {*this, self->SizeInPass(pass), self->Rect().sizeDelta};
}

// The block has no gap before fitContent (ints, enums and floats of four
// bytes, then a bool), so no byte compared is padding.
static_assert(offsetof(LayoutSettings, fitContent) == 9 * 4 + sizeof(TextAnchor));
bool LayoutSettings::SameBits(const LayoutSettings& other) const {
  return std::memcmp(this, &other, offsetof(LayoutSettings, fitContent) + sizeof fitContent) == 0;
}

bool LayoutGroup::StandsAsSettled() const {
  const Node* self = node();
  if (!settled_ || self->LayoutStale() || !self->SizeSameSince(settledAt_)) return false;
  // Bit for bit, which is cheaper than == and gives its answer whenever the
  // bits are equal: settled settings hold no NaN (they equalled themselves).
  return SameBits(settledSettings_.own);
}

bool LayoutGroup::ArrangeIfChanged(uint64_t pass) {
  // The settings are plain fields and the group's size follows its
  // ancestors', so both are compared; any change to the children marks the
  // node stale (see Node::LayoutStale).
  Node* self = node();
  Settings now = CurrentSettings(pass);
  if (settled_ && !self->LayoutStale() && now == settledSettings_) {
    settledAt_ = Node::LayoutGeneration();
    return false;
  }
  bool spanChanged = false;
  const bool changedChildren = ArrangeWithin(now.size, spanChanged);
  settledSettings_ = CurrentSettings(pass);
  settledAt_ = Node::LayoutGeneration();
  // Only a fixed point may be skipped: when this arrangement moved anything,
  // the next one could move it again (sizes read before anchors were set).
  const bool atFixedPoint = now == settledSettings_ && !changedChildren;
  // An arrangement that changed no child's anchor span and left the group's
  // own rectangle as it was, bit for bit, would read the same values again:
  // every size it read was worked out from the spans and sizes it leaves
  // behind, and what else it wrote (positions, anchors) it never reads. The
  // next one would write nothing.
  settled_ = atFixedPoint || (!spanChanged && now == settledSettings_ && Same(now.size, settledSettings_.size) &&
                              Same(now.sizeDelta, settledSettings_.sizeDelta));
  self->ClearLayoutStale();
  // The pass still counts it as moved: the children's rectangles it wrote may
  // concern groups that the pass looked at before this one.
  return !atFixedPoint;
}

void LayoutGroup::Awake() {
  Live().push_back(this);
  node()->AddLayoutWatcher();
  Node::TouchLayout();
}

void LayoutGroup::MarkChanged() { Node::TouchLayout(); }
void LayoutGroup::OnDestroy() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  node()->DropLayoutWatcher();
}

void LayoutGroup::ArrangeLooked() {
  // Nothing a layout reads has changed since a pass that found every group
  // laid out: nothing to look at (ArrangeAll). A pass that moved anything
  // has moved the generation on, so the next pass looks again, until all
  // are still. When only nodes were moved (a tween), only the groups whose
  // children moved are stale.
  const uint64_t before = Node::LayoutGeneration(), moves = Node::MoveGeneration();
  const bool onlyMoves = before == stillAt_;
  static uint64_t pass = 0;
  ++pass;
  // Registered in creation order, which puts a parent before the children
  // built under it.
  bool moved = false;
  for (LayoutGroup* g : Live()) {
    if (onlyMoves && !g->node()->LayoutStale()) continue;
    // Most groups are looked at when nothing from their node up has changed:
    // their size stands as it was settled and needs no working out.
    if (g->StandsAsSettled()) continue;
    if (g->Enabled() && g->node()->ActiveInHierarchy()) moved |= g->ArrangeIfChanged(pass);
  }
  // Arranging takes rectangles for writing, which moves the generation on
  // even when every value stays as it was. A pass in which every group it
  // arranged was already at its fixed point changed nothing, so the next
  // pass has nothing new to look at either.
  stillAt_ = moved ? before : Node::LayoutGeneration();
  movesAt_ = moved ? moves : Node::MoveGeneration();
}

}  // namespace engine

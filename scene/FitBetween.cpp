#include "scene/FitBetween.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace scene {

float FitBetween::ScaleFor(float parentHeight, float height) const {
  float band = parentHeight - bottomTaken - topTaken - 2 * margin;
  if (height <= 0) return 1;
  return std::clamp(band / height, smallest, 1.0f);
}

void FitBetween::Update() {
  engine::Node* parent = node()->Parent();
  if (!parent) return;
  // Every card laid moves the layout on, but the parent's height stands
  // unless a rectangle on the way up to the root was written or a parent
  // changed, which the nodes note.
  if (fitted_ && node()->SizeSameSince(fittedAt_)) return;
  // Only the parent's height moves the band (the banner loading, a device
  // turned), so nothing is written while it stays the same.
  float parentHeight = parent->LocalRect().height;
  if (parentHeight != fittedParentHeight_) {
    fittedParentHeight_ = parentHeight;
    float scale = ScaleFor(parentHeight, node()->Rect().sizeDelta.y);
    node()->Rect().localScale = {scale, scale};
  }
  fitted_ = true;
  fittedAt_ = engine::Node::LayoutGeneration();
}

}  // namespace scene

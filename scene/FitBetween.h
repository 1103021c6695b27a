#pragma once
// Keeps a node inside the band its parent leaves free between two fixed
// stacks, one along the bottom edge and one along the top: on a short
// canvas (a 16:9 phone under a status bar and a banner) the node shrinks
// about its centre instead of running into the seats and the laid cards.
#include <cstdint>

#include "platform/engine/Component.h"

namespace scene {

class FitBetween : public engine::ComponentOf<FitBetween> {
 public:
  float bottomTaken = 0;  // units the bottom stack takes from the parent's bottom edge
  float topTaken = 0;     // units the top stack takes from the parent's top edge
  float margin = 0;       // kept free on either side of the node
  float smallest = 0.4f;  // the node is never drawn smaller than this

  // Only a size can move the band, and no size changes while the layout
  // generation stands still.
  void Awake() override { SetUpdatingOnLayoutChange(); }
  void Update() override;

  // The scale that fits `height` units (and the margins) in the band a
  // parent of `parentHeight` units leaves.
  float ScaleFor(float parentHeight, float height) const;

 private:
  float fittedParentHeight_ = -1;
  // The layout generation of the last fit, once there was one.
  bool fitted_ = false;
  uint64_t fittedAt_ = 0;
};

}  // namespace scene

#pragma once
// A label that follows the diamond balance. The balance grows from several
// places (a won match, a rewarded video), so the label looks each frame
// instead of waiting to be told.
#include "platform/ui/Graphic.h"

class DiamondCount : public engine::ComponentOf<DiamondCount> {
 public:
  engine::Text* label = nullptr;

  void Awake() override { SetUpdating(true); }
  void Update() override;
  void RemapAfterClone(const engine::CloneMap& map) override { label = map.Remap(label); }

 private:
  int _shown = -1;
};

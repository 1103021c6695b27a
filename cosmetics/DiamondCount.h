#pragma once
// A label that follows the diamond balance. The balance grows from several
// places (a won match, a rewarded video), so the label looks each frame
// instead of waiting to be told; the engine does the looking, and calls it
// only when the balance moved. The label is set before its first frame.
#include "platform/ui/Graphic.h"

class DiamondCount : public engine::ComponentOf<DiamondCount> {
 public:
  engine::Text* label = nullptr;

  void Awake() override;
  void Update() override;
  void RemapAfterClone(const engine::CloneMap& map) override { label = map.Remap(label); }

 private:
  int _shown = -1;
};

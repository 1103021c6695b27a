#pragma once
// The marker on the colour square. Its anchors sit at the square's
// bottom-left corner, so its anchored position is the texel it points at.
// Dragged by itself it stays on the square: x and y below 0 become 0, at or
// beyond width - 1 / height - 1 they become that edge, in that order.
#include "cosmetics/ColorWheelManager.h"
#include "platform/engine/Delegate.h"
#include "platform/ui/Pointer.h"

namespace ColorWheel {

using RetureTextuePosition = engine::Event<engine::Vec2>;

// Puts `marker`'s pivot on the canvas point `pointer`, mapped onto the plane
// of `plane`; false (and the marker stays) when the point cannot be mapped.
bool MoveMarker(engine::Node* marker, const engine::Node* plane, engine::Vec2 pointer);
// Keeps the marker's anchored position within 0..maxX and 0..maxY.
void ClampMarker(engine::Node* marker, float maxX, float maxY);

class ColorCircle : public engine::ComponentOf<ColorCircle>, public engine::PointerHandler {
 public:
  RetureTextuePosition OnGETPos;
  int width = ColorManager::ColorWidthHright;
  int height = ColorManager::ColorWidthHright;

  void Awake() override { _rt = node(); }

  // Raises OnGETPos with the marker's anchored position, when anyone listens.
  void SetShowColor();

  bool TakesDrag() const override { return true; }
  void OnDrag(const engine::PointerEventData& e) override;

 private:
  engine::Node* _rt = nullptr;
};

}  // namespace ColorWheel

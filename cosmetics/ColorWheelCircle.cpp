/*
 * Moves the colour square's marker with the pointer and reports where it lands. A drag places the
 * marker, clamps it to the square and then raises OnGETPos, so listeners get a position already
 * within bounds.
 */
#include "cosmetics/ColorWheelCircle.h"

#include <cmath>

namespace ColorWheel {

bool MoveMarker(engine::Node* marker, const engine::Node* plane, engine::Vec2 pointer) {
  if (!marker || !marker->Parent() || !plane) return false;
  const engine::Vec2 scale = plane->World().scale;
  if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y) || scale.x == 0 || scale.y == 0) return false;
  marker->SetWorldPosition(pointer);
  return true;
}

void ClampMarker(engine::Node* marker, float maxX, float maxY) {
  if (!marker) return;
  engine::Vec2 p = static_cast<const engine::Node*>(marker)->Rect().anchoredPosition;
  if (p.x <= 0) p.x = 0;
  if (p.y <= 0) p.y = 0;
  if (p.x >= maxX) p.x = maxX;
  if (p.y >= maxY) p.y = maxY;
  marker->Rect().anchoredPosition = p;
}

void ColorCircle::SetShowColor() {
  if (!_rt || !OnGETPos.HasHandlers()) return;
  OnGETPos(static_cast<const engine::Node*>(_rt)->Rect().anchoredPosition);
}

void ColorCircle::OnDrag(const engine::PointerEventData& e) {
  MoveMarker(_rt, _rt, e.position);
  // Texels count from 0, so a width of 100 allows 0 to 99. Clamping must precede SetShowColor.
  ClampMarker(_rt, static_cast<float>(width - 1), static_cast<float>(height - 1));
  SetShowColor();
}

}  // namespace ColorWheel

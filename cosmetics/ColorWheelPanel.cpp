#include "cosmetics/ColorWheelPanel.h"

#include <algorithm>
#include <vector>

#include "cosmetics/ColorWheelCircle.h"

namespace ColorWheel {
namespace {
constexpr engine::Color kRed{1, 0, 0, 1};

// Column x of the square for `endColor` steps from black by this a texel:
// (top[x] - black) / (L - 1), top[x] the top row's white blended towards it.
std::vector<engine::Color> ColumnSteps(engine::Color endColor, int l) {
  const float steps = static_cast<float>(l - 1);
  const engine::Color white = engine::Color::White(), black = engine::Color::Black();
  const engine::Color step = (endColor - white) / steps;
  std::vector<engine::Color> columns(static_cast<size_t>(l));
  for (int x = 0; x < l; ++x) columns[static_cast<size_t>(x)] = (white + step * static_cast<float>(x) - black) / steps;
  return columns;
}
}  // namespace

void ColorPanel::Start() {
  _rt = node();
  EnsureTexture();
  SetColorPanel(kRed);
}

void ColorPanel::RemapAfterClone(const engine::CloneMap& map) {
  ri = map.Remap(ri);
  circleRect = map.Remap(circleRect);
}

void ColorPanel::EnsureTexture() {
  if (_tex2d) return;
  _tex2d = std::make_shared<engine::Texture>(TexPixelLength, TexPixelLength, "ColorWheel/square");
  if (ri) ri->texture = _tex2d;
}

void ColorPanel::SetColorPanel(engine::Color endColor) {
  EnsureTexture();
  // The square depends on the hue alone, and the editor sets the same hue
  // several times as it opens (once for each colour slider it moves).
  if (_drawnFor && *_drawnFor == endColor) return;
  // Texel by texel into the texture, as CalcArrayColor works each out,
  // without its two grids of float colours (1.6 MB each).
  const int l = TexPixelLength;
  const std::vector<engine::Color> columns = ColumnSteps(endColor, l);
  const engine::Color black = engine::Color::Black();
  std::vector<engine::Color32>& out = _tex2d->Pixels();
  if (out.size() < static_cast<size_t>(l * l)) return;
  for (int y = 0; y < l; ++y)
    for (int x = 0; x < l; ++x) {
      engine::Color32 c = (black + columns[static_cast<size_t>(x)] * static_cast<float>(y)).ToBytes();
      c.a = 255;
      out[static_cast<size_t>(y * l + x)] = c;
    }
  _tex2d->Apply();
  _drawnFor = endColor;
}

std::vector<engine::Color> ColorPanel::CalcArrayColor(engine::Color endColor) {
  const int l = TexPixelLength;
  const engine::Color black = engine::Color::Black();
  const std::vector<engine::Color> columns = ColumnSteps(endColor, l);
  _arrayColor.resize(static_cast<size_t>(l * l));
  for (int x = 0; x < l; ++x)
    for (int y = 0; y < l; ++y)
      _arrayColor[static_cast<size_t>(x * l + y)] = black + columns[static_cast<size_t>(x)] * static_cast<float>(y);
  std::vector<engine::Color> pixels;
  pixels.reserve(_arrayColor.size());
  for (int y = 0; y < l; ++y)
    for (int x = 0; x < l; ++x) pixels.push_back(_arrayColor[static_cast<size_t>(x * l + y)]);
  return pixels;
}

engine::Color ColorPanel::GetColorByPosition(engine::Vec2 pos) const {
  if (!_tex2d) return kRed;
  auto texel = [](float v) { return std::clamp(static_cast<int>(v), 0, TexPixelLength - 1); };
  return engine::Color::FromColor32(_tex2d->GetPixel(texel(pos.x), texel(pos.y)));
}

void ColorPanel::MoveCircle(engine::Vec2 pointer) {
  // A pointer that cannot be mapped leaves the marker; it still re-reports.
  MoveMarker(circleRect, _rt ? _rt : node(), pointer);
  const float edge = static_cast<float>(ColorManager::ColorWidthHright - 1);
  ClampMarker(circleRect, edge, edge);
  if (circleRect)
    if (auto* circle = circleRect->GetComponent<ColorCircle>()) circle->SetShowColor();
}

void ColorPanel::OnPointerClick(const engine::PointerEventData& e) { MoveCircle(e.position); }
void ColorPanel::OnDrag(const engine::PointerEventData& e) { MoveCircle(e.position); }

}  // namespace ColorWheel

#include "cosmetics/ColorWheelPanel.h"

#include <algorithm>
#include <vector>

#include "cosmetics/ColorWheelCircle.h"

namespace ColorWheel {
namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr int kSide = ColorPanel::TexPixelLength;

// Column x of the square for `endColor` steps from black by this a texel:
// (top[x] - black) / (L - 1), top[x] the top row's white blended towards it.
std::vector<engine::Color> ColumnSteps(engine::Color endColor) {
  const float steps = static_cast<float>(kSide - 1);
  const engine::Color white = engine::Color::White(), black = engine::Color::Black();
  const engine::Color step = (endColor - white) / steps;
  std::vector<engine::Color> columns(static_cast<size_t>(kSide));
  for (int x = 0; x < kSide; ++x)
    columns[static_cast<size_t>(x)] = (white + step * static_cast<float>(x) - black) / steps;
  return columns;
}

// The square's texels for `endColor`, each worked out as CalcArrayColor
// works it out, without its two grids of float colours (1.6 MB each).
void DrawSquare(engine::Color endColor, std::vector<engine::Color32>& out) {
  const std::vector<engine::Color> columns = ColumnSteps(endColor);
  const engine::Color black = engine::Color::Black();
  out.resize(static_cast<size_t>(kSide * kSide));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      engine::Color32 c = (black + columns[static_cast<size_t>(x)] * static_cast<float>(y)).ToBytes();
      c.a = 255;
      out[static_cast<size_t>(y * kSide + x)] = c;
    }
}

}  // namespace

void ColorPanel::Start() {
  _rt = node();
  if (_tex2d) {
    SetColorPanel(kRed);
    return;
  }
  // Red until the first hue change, worked out when first read: by the
  // window baking the closed editor ahead while the table idles, or when
  // the editor opens. A headless run never draws it.
  _tex2d = std::make_shared<engine::Texture>(TexPixelLength, TexPixelLength, "ColorWheel/square",
                                             [](std::vector<engine::Color32>& pixels) { DrawSquare(kRed, pixels); });
  _drawn = {kRed, _tex2d->Version()};
  if (ri) ri->texture = _tex2d;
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
  if (_drawn && _drawn->hue == endColor && _drawn->version == _tex2d->Version()) return;
  DrawSquare(endColor, _tex2d->Pixels());
  _tex2d->Apply();
  _drawn = {endColor, _tex2d->Version()};
}

std::vector<engine::Color> ColorPanel::CalcArrayColor(engine::Color endColor) {
  const int l = TexPixelLength;
  const engine::Color black = engine::Color::Black();
  const std::vector<engine::Color> columns = ColumnSteps(endColor);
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

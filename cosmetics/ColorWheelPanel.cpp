#include "cosmetics/ColorWheelPanel.h"

#include <algorithm>

#include "cosmetics/ColorWheelCircle.h"
#include "platform/async/Task.h"

namespace ColorWheel {
namespace {
constexpr engine::Color kRed{1, 0, 0, 1};

// Reads the square once the first frame is on screen, so that it is worked
// out then: the editor is closed when the game starts.
engine::Task<> WorkOutAfterTheFirstFrame(std::weak_ptr<engine::Texture> square) {
  co_await engine::NextFrame();  // the first frame
  co_await engine::NextFrame();
  if (auto texture = square.lock()) texture->Pixels();
}
}  // namespace

void ColorPanel::Start() {
  _rt = node();
  if (_tex2d) {
    SetColorPanel(kRed);
    return;
  }
  // Red until the first hue change, worked out when first read.
  _tex2d = std::make_shared<engine::Texture>(TexPixelLength, TexPixelLength, "ColorWheel/square",
                                             [](std::vector<engine::Color32>& pixels) {
                                               engine::Texture square(TexPixelLength, TexPixelLength);
                                               StoreOpaque(square, ColorPanel().CalcArrayColor(kRed));
                                               pixels = std::move(square.Pixels());
                                             });
  if (ri) ri->texture = _tex2d;
  engine::Spawn(WorkOutAfterTheFirstFrame(_tex2d));
}

void ColorPanel::RemapAfterClone(const engine::CloneMap& map) {
  ri = map.Remap(ri);
  circleRect = map.Remap(circleRect);
}

void ColorPanel::EnsureTexture() {
  if (_tex2d) return;
  _arrayColor.assign(static_cast<size_t>(TexPixelLength * TexPixelLength), engine::Color::Black());
  _tex2d = std::make_shared<engine::Texture>(TexPixelLength, TexPixelLength, "ColorWheel/square");
  if (ri) ri->texture = _tex2d;
}

void ColorPanel::SetColorPanel(engine::Color endColor) {
  EnsureTexture();
  StoreOpaque(*_tex2d, CalcArrayColor(endColor));
  // The grid is working space (1.6 MB of float colours); the texture keeps
  // the square, and each hue change builds the grid anew.
  std::vector<engine::Color>().swap(_arrayColor);
}

std::vector<engine::Color> ColorPanel::CalcArrayColor(engine::Color endColor) {
  const int l = TexPixelLength;
  const float steps = static_cast<float>(l - 1);
  const engine::Color white = engine::Color::White(), black = engine::Color::Black();
  _arrayColor.resize(static_cast<size_t>(l * l));
  const engine::Color step = (endColor - white) / steps;
  for (int x = 0; x < l; ++x) _arrayColor[static_cast<size_t>(x * l + l - 1)] = white + step * static_cast<float>(x);
  for (int x = 0; x < l; ++x) {
    const engine::Color step2 = (_arrayColor[static_cast<size_t>(x * l + l - 1)] - black) / steps;
    for (int y = 0; y < l; ++y) _arrayColor[static_cast<size_t>(x * l + y)] = black + step2 * static_cast<float>(y);
  }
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

/*
 * Fills the hue strip's texture in Start, then answers slider lookups by reading texels back from
 * it, so the square is drawn from the 8-bit colour the strip holds. CalcArrayColor works in column
 * order and returns row order, the order StoreOpaque writes. Until Start has run, a lookup gives
 * red.
 */
#include "cosmetics/ColorWheelRGB.h"

#include <algorithm>

namespace ColorWheel {
namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
}  // namespace

void ColorRGB::Start() {
  _arrayColor.assign(static_cast<size_t>(TexPixelWdith * TexPixelHeight), engine::Color::Black());
  _tex2d = std::make_shared<engine::Texture>(TexPixelWdith, TexPixelHeight, "ColorWheel/hue");
  StoreOpaque(*_tex2d, CalcArrayColor());
  if (ri) ri->texture = _tex2d;
}

void ColorRGB::RemapAfterClone(const engine::CloneMap& map) { ri = map.Remap(ri); }

std::vector<engine::Color> ColorRGB::CalcArrayColor() {
  const int h = TexPixelHeight;
  const float s = static_cast<float>(h / 6);
  const int band = h / 6;
  _arrayColor.resize(static_cast<size_t>(TexPixelWdith * h));
  for (int y = 0; y < h; ++y) {
    // 320 / 6 leaves 2 rows over, and 318 / 53 is already 6; the cap keeps rows 318 and 319 in the
    // last band, where j reaches 54.
    const int part = std::min(y / band, 5);
    const float j = static_cast<float>(y - part * band);
    engine::Color c;
    switch (part) {
      case 0: c = kRed + (kGreen / s) * j; break;
      case 1: c = kGreen + (kRed - (kRed / s) * j); break;
      case 2: c = kGreen + (kBlue / s) * j; break;
      case 3: c = (kBlue + kGreen) - (kGreen / s) * j; break;
      case 4: c = kBlue + (kRed / s) * j; break;
      default: c = (kRed + kBlue) - (kBlue / s) * j; break;
    }
    for (int x = 0; x < TexPixelWdith; ++x) _arrayColor[static_cast<size_t>(x * h + y)] = c;
  }
  std::vector<engine::Color> pixels;
  pixels.reserve(_arrayColor.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < TexPixelWdith; ++x) pixels.push_back(_arrayColor[static_cast<size_t>(x * h + y)]);
  return pixels;
}

engine::Color ColorRGB::GetColorBySliderValue(float value) const {
  if (!_tex2d) return kRed;
  // The slider runs against the rows: 0.75 gives 0.25 * 319 = 79.75, cut to row 79. The clamp
  // keeps values outside 0 to 1 on the strip.
  const int y = std::clamp(static_cast<int>((1 - value) * static_cast<float>(TexPixelHeight - 1)), 0, TexPixelHeight - 1);
  return engine::Color::FromColor32(_tex2d->GetPixel(0, y));
}

}  // namespace ColorWheel

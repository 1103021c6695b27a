#pragma once
// The hue strip: a 32 x 320 texture whose rows run through six bands of s =
// 320 / 6 = 53 rows (the last band takes the remaining 55), every column of a
// row the same colour, j counting rows from the band's first:
//   rows   0.. 52   red + (green / s) * j                 red to yellow
//   rows  53..105   green + (red - (red / s) * j)         yellow to green
//   rows 106..158   green + (blue / s) * j                green to cyan
//   rows 159..211   (blue + green) - (green / s) * j      cyan to blue
//   rows 212..264   blue + (red / s) * j                  blue to magenta
//   rows 265..319   (red + blue) - (blue / s) * j         magenta to red
// The arithmetic is on float colours exactly as written; a channel that
// overshoots (blue in the last two rows) is stored clamped, as 8 bits.
// Computed once, when the scene starts.
#include <vector>

#include "cosmetics/ColorWheelManager.h"
#include "platform/engine/Texture.h"

namespace ColorWheel {

class ColorRGB : public engine::ComponentOf<ColorRGB> {
 public:
  engine::RawImage* ri = nullptr;
  static constexpr int TexPixelWdith = ColorManager::SliderWidth;
  static constexpr int TexPixelHeight = ColorManager::ColorWidthHright;

  void Start() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  // The strip's colours in texture order: row by row from the bottom, left
  // to right within a row.
  std::vector<engine::Color> CalcArrayColor();
  // Slider value 1 is row 0 (red), 0 is row 319; read from the stored strip.
  engine::Color GetColorBySliderValue(float value) const;

  const engine::TexturePtr& Texture() const { return _tex2d; }

 private:
  engine::TexturePtr _tex2d;
  // [x, y] as x * TexPixelHeight + y.
  std::vector<engine::Color> _arrayColor;
};

}  // namespace ColorWheel

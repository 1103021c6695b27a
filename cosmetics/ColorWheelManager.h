#pragma once
// The colour wheel inside the avatar editor: a hue strip with its slider
// (ColorRGB), a square drawn for the chosen hue (ColorPanel), a marker on the
// square (ColorCircle) and a swatch. ColorManager wires them together: the
// marker reports its position, the colour stored under it goes to the swatch
// and to the output sliders, which are the editor's red, green and blue
// sliders, so every pick recolours the part selected in the editor.
//
// Positions on the square are the marker's anchored position, in units equal
// to texture pixels, from the square's bottom-left corner (texture row 0 is
// the bottom row): the square must be drawn at exactly its texture size, with
// no scaling between it and the canvas.
#include <array>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ColorWheel {

class ColorRGB;
class ColorPanel;
class ColorCircle;

class ColorManager : public engine::ComponentOf<ColorManager> {
 public:
  // Side of the square's texture, height of the strip's, marker bounds.
  static constexpr int ColorWidthHright = 320;
  // Width of the strip's texture.
  static constexpr int SliderWidth = 32;

  // The hue slider, 0 to 1.
  engine::Slider* sliderCrgb = nullptr;
  engine::Image* colorShow = nullptr;
  // Red, green and blue, 0 to 255: the avatar editor's own sliders.
  std::array<engine::Slider*, 3> rgbSliders{};

  void Start() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  // The marker moved (or re-reported): pick the stored colour under it.
  void CC_getPos(engine::Vec2 pos);
  // The hue slider moved: redraw the square and pick again under the marker.
  void OnCRGBValueChanged(float value);
  // Sets the wheel to a colour picked elsewhere (the editor's sliders, its
  // colour balls, the stored avatar): the hue slider to its hue, the marker
  // to its saturation (across) and value (up), the swatch to it exactly. It
  // picks nothing, so the editor's colour stays what it was.
  void ShowColor(int colorHex);
  // True while a pick writes its colour into the sliders.
  bool Picking() const { return _picking; }

 private:
  ColorRGB* _crgb = nullptr;
  ColorPanel* _cp = nullptr;
  ColorCircle* _cc = nullptr;
  bool _picking = false;
};

// Writes colours given in texture order into `texture` as three 8-bit
// channels (alpha always opaque, so it never reaches the screen or a pick)
// and marks it for upload.
void StoreOpaque(engine::Texture& texture, const std::vector<engine::Color>& pixels);

}  // namespace ColorWheel

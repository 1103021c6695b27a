#pragma once
// The square for one hue E, L = 320 texels a side:
//   top row     [x, L-1] = white + ((E - white) / (L - 1)) * x    white to E
//   column x    [x, y]   = black + ((top[x] - black) / (L - 1)) * y
// so (x, y) is white blended towards E by x / (L - 1), darkened by
// y / (L - 1): black along the bottom row. Recomputed on the processor and
// uploaded on every change of hue; red until the first one.
//
// A click or a drag on the square moves the marker under the pointer and
// keeps it on the square (0 to L-1 on each axis), then the marker reports
// its position. Clicks are kept on the square too: the marker overhangs the
// edges, and a click on its overhang must not pick outside the texture.
#include <optional>
#include <vector>

#include "cosmetics/ColorWheelManager.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Pointer.h"

namespace ColorWheel {

class ColorPanel : public engine::ComponentOf<ColorPanel>, public engine::PointerHandler {
 public:
  engine::RawImage* ri = nullptr;
  // The marker's rectangle, a child of the square anchored at its bottom-left.
  engine::Node* circleRect = nullptr;
  static constexpr int TexPixelLength = ColorManager::ColorWidthHright;

  void Start() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  void SetColorPanel(engine::Color endColor);
  // The square's colours in texture order: row by row from the bottom.
  std::vector<engine::Color> CalcArrayColor(engine::Color endColor);
  // The stored texel at (pos.x, pos.y), each truncated toward zero; a
  // position off the square reads its nearest edge.
  engine::Color GetColorByPosition(engine::Vec2 pos) const;

  bool TakesClick() const override { return true; }
  bool TakesDrag() const override { return true; }
  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;

  const engine::TexturePtr& Texture() const { return _tex2d; }

 private:
  void EnsureTexture();
  void MoveCircle(engine::Vec2 pointer);

  engine::TexturePtr _tex2d;
  // The hue the texture holds, and its version then: another write
  // (a texture shared by a copy of the panel) would change the version.
  struct Drawn {
    engine::Color hue;
    unsigned long long version;
  };
  std::optional<Drawn> _drawn;
  // [x, y] as x * TexPixelLength + y; made by CalcArrayColor.
  std::vector<engine::Color> _arrayColor;
  engine::Node* _rt = nullptr;
};

}  // namespace ColorWheel

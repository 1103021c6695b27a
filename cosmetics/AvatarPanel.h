#pragma once
// The avatar editor object. Besides the editor (seat 0's hair style and
// colours), it owns the photo composition every seat uses, so it lives in
// the scene, hidden, from the start: at creation it publishes
// GAction::ACreateRandomPhoto and GAction::ACreatePlayerPhoto.
//
// A photo is a node of five tinted image layers, by child index:
//   0 face shadow   face colour x 0.9
//   1 face          face colour
//   2 hair          hair colour, texture ResManager::HairTexture[hair id]
//   3 cloth         cloth colour
//   4 cloth shadow  cloth colour x 0.5
// Colours are 24-bit ints 0xRRGGBB (cosmetics/ColorHelpers.h).
#include <array>

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"

class AvatarPanel : public engine::ComponentOf<AvatarPanel> {
 public:
  // Red, green and blue of the selected part, and their value labels.
  std::array<engine::Slider*, 3> sliders{};
  std::array<engine::Text*, 3> texts{};
  // The preview's hair layer.
  engine::Image* hairUI = nullptr;
  // The editor's preview photo.
  engine::Node* photo = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  // Part painters: tint the part's layers of `photoTransform` and record
  // the colour as the part's working colour.
  void SetHairColor(int colorHex, engine::Node* photoTransform);
  void SetFaceColor(int colorHex, engine::Node* photoTransform);
  void SetClothColor(int colorHex, engine::Node* photoTransform);
  // Hair, face and cloth onto the preview photo.
  void SetAvatarColors(const std::array<int, 3>& colorHex);
  // One part (0 hair, 1 face, 2 cloth) onto the preview, then the sliders
  // follow that part's working colour; other parts do nothing.
  void SetPhotoColor(int partid, int colorHex);
  void SetSlidersValue(int partid);

  // Seat `id`'s stored photo.
  void CreatePlayerPhoto(engine::Node* photoTransform, int id);
  // A random hair style and palette colours for seat `id`, stored in the
  // profile in memory (the caller saves), then painted.
  void CreateRandomPhoto(engine::Node* photoTransform, int id);

  const std::array<int, 3>& ThisColor() const { return _thisColor; }
  engine::PanelGroup* Group() const { return _cg; }

  static constexpr std::array<int, 3> _defaultColor{0x713B01, 0xFDB06A, 0x00D1FF};
  static constexpr std::array<std::array<int, 7>, 3> _colorBallsColor{{
      {0xE01B2A, 0xD26A00, 0xFFFF80, 0x00BF00, 0x00B3B3, 0x4280FF, 0x8945FF},
      {0xFFD3AA, 0xFFC386, 0xFDB06A, 0xFFA140, 0xD9842E, 0xB56717, 0x984F06},
      {0xC777F8, 0x5679FF, 0x00D1FF, 0x34C800, 0xE3E306, 0xEA7600, 0xFF3B4A},
  }};
  // Price of hair style k, as a minimum balance.
  static constexpr std::array<int, 8> _needDiamonds{0, 1, 2, 3, 0, 1, 2, 3};

 private:
  void SetHairTexture(engine::Node* photoTransform, int hairId);

  engine::PanelGroup* _cg = nullptr;
  int _partId = 0;
  int _hairId = 0;
  std::array<int, 3> _thisColor = _defaultColor;
};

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
//
// The editor works on a copy: opening loads seat 0's hair style and colours
// from the profile, the controls change only the copy and the preview, and
// only YesButton writes the profile. The part toggles choose which colour
// (0 hair, 1 face, 2 cloth) the sliders, the colour balls and the colour
// wheel edit; the wheel drives the same three sliders. Hair style k costs
// _needDiamonds[k] as a minimum balance, decided when the list is built: an
// unaffordable style opens the rewarded-video offer and closes the editor.
#include <array>

#include "platform/async/Task.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"

namespace ColorWheel {
class ColorManager;
}

class AvatarPanel : public engine::ComponentOf<AvatarPanel> {
 public:
  // Part selector: 0 hair, 1 face, 2 cloth; each with the drop shadow that
  // shows it raised when selected and pressed in when not.
  std::array<engine::Toggle*, 3> toggles{};
  std::array<engine::Shadow*, 3> partShadows{};
  // Red, green and blue of the selected part (0 to 255), and their value labels.
  std::array<engine::Slider*, 3> sliders{};
  std::array<engine::Text*, 3> texts{};
  // The preview's hair layer.
  engine::Image* hairUI = nullptr;
  engine::Node* hairListContent = nullptr;
  engine::Node* colorBallList = nullptr;
  // The editor's preview photo.
  engine::Node* photo = nullptr;
  // The editor's body: 640 x 850 with the colour wheel open, 640 x 480 without.
  engine::Node* panel6448 = nullptr;
  engine::PanelGroup* colorWheelPanel = nullptr;
  // The wheel is set to the part's colour whenever the editor sets it.
  ColorWheel::ColorManager* colorWheel = nullptr;
  // After YesButton has saved (the table repaints the player's photo).
  engine::Event<> saved;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  // Part painters: tint the part's layers of `photoTransform` and record
  // the colour as the part's working colour.
  void SetHairColor(int colorHex, engine::Node* photoTransform);
  void SetFaceColor(int colorHex, engine::Node* photoTransform);
  void SetClothColor(int colorHex, engine::Node* photoTransform);
  // While the editor is closed, its preview shows the avatar it will open
  // on, so that the pictures baked ahead while the table idles are those.
  void PaintPreviewAsItWillOpen();
  // Hair, face and cloth onto the preview photo.
  void SetAvatarColors(const std::array<int, 3>& colorHex);
  // One part (0 hair, 1 face, 2 cloth) onto the preview, then the sliders
  // follow that part's working colour; other parts do nothing.
  void SetPhotoColor(int partid, int colorHex);
  // The sliders and labels to the part's working colour; each slider fires
  // its handler as it changes, and after the third the part's colour is
  // what it was.
  void SetSlidersValue(int partid);

  // Opens the editor on a fresh copy of the profile's avatar, or closes it
  // and empties its lists (unconfirmed edits are dropped).
  void ShowPanel(bool show);
  void ShowColorWheelPanel();
  // Default colours; the hair style stays.
  void DefaultButton();
  // Saves the hair style and colours as seat 0's and closes.
  void YesButton();

  void SetHairListContent();
  void HairListCallBack(bool enough, int id);
  void SetColorBallList();

  // Both composers paint through the part painters, which record what they
  // paint; while the editor is open its working colours are kept, so a photo
  // repainted behind it (the end-of-game panel) never becomes the edit.
  // Seat `id`'s stored photo.
  void CreatePlayerPhoto(engine::Node* photoTransform, int id);
  // A random hair style and palette colours for seat `id`, stored in the
  // profile in memory (the caller saves), then painted.
  void CreateRandomPhoto(engine::Node* photoTransform, int id);

  const std::array<int, 3>& ThisColor() const { return _thisColor; }
  engine::PanelGroup* Group() const { return _cg; }
  int PartId() const { return _partId; }
  int HairId() const { return _hairId; }
  bool IsOpen() const { return _cg && _cg->blocksRaycasts; }
  // Both item templates have arrived.
  bool Loaded() const { return _hairObj && _colorBallObj; }

  static constexpr std::array<int, 3> _defaultColor{0x713B01, 0xFDB06A, 0x00D1FF};
  static constexpr std::array<std::array<int, 7>, 3> _colorBallsColor{{
      {0xE01B2A, 0xD26A00, 0xFFFF80, 0x00BF00, 0x00B3B3, 0x4280FF, 0x8945FF},
      {0xFFD3AA, 0xFFC386, 0xFDB06A, 0xFFA140, 0xD9842E, 0xB56717, 0x984F06},
      {0xC777F8, 0x5679FF, 0x00D1FF, 0x34C800, 0xE3E306, 0xEA7600, 0xFF3B4A},
  }};
  // Price of hair style k, as a minimum balance.
  static constexpr std::array<int, 8> _needDiamonds{0, 1, 2, 3, 0, 1, 2, 3};

 private:
  // Tints part 0 (hair), 1 (face) or 2 (clothes) of a photo, its shades too.
  void PaintPart(int part, int colorHex, engine::Node* photoTransform);
  engine::Task<> LoadTemplates();
  void SetHairTexture(engine::Node* photoTransform, int hairId);
  void SetPreviewHair(int hairId);
  void OnToggle(int i, bool on);
  void OnSlider(int i, float value);
  void ShowPartShadows();
  void MarkChosenHair();

  engine::PanelGroup* _cg = nullptr;
  int _partId = 0;
  int _hairId = 0;
  // The editor closed only to offer a video for a style it cannot afford:
  // its unsaved edit is shown again when it next opens.
  bool _keepDraft = false;
  engine::Node* _hairObj = nullptr;
  engine::Node* _colorBallObj = nullptr;
  std::array<int, 3> _thisColor = _defaultColor;
};

#include "cosmetics/AvatarPanel.h"

#include <string>

#include "cosmetics/ColorHelpers.h"
#include "cosmetics/ResManager.h"
#include "platform/engine/Random.h"
#include "profile/DbManager.h"
#include "table/GAction.h"

namespace {
enum Layer { kFaceShadow = 0, kFace = 1, kHair = 2, kCloth = 3, kClothShadow = 4 };

engine::Image* LayerImage(engine::Node* photoTransform, int layer) {
  if (!photoTransform || layer >= photoTransform->ChildCount()) return nullptr;
  return photoTransform->Child(layer)->GetComponent<engine::Image>();
}

void Tint(engine::Node* photoTransform, int layer, int colorHex) {
  if (engine::Image* image = LayerImage(photoTransform, layer)) image->color = GMethod::HexToColor(colorHex);
}

bool IsSeat(int id) { return id >= 0 && id < 3; }

// Records written by older builds or edited by hand may hold anything; a
// photo must still be drawable.
int DrawableHair(int hairId) { return hairId >= 0 && hairId < kHairStyleCount ? hairId : 0; }
int DrawableColor(int colorHex, int part) {
  return colorHex >= 0 && colorHex <= 0xFFFFFF ? colorHex : AvatarPanel::_defaultColor[static_cast<size_t>(part)];
}
}  // namespace

void AvatarPanel::Awake() {
  GAction::ACreateRandomPhoto = [this](engine::Node* photoTransform, int id) { CreateRandomPhoto(photoTransform, id); };
  GAction::ACreatePlayerPhoto = [this](engine::Node* photoTransform, int id) { CreatePlayerPhoto(photoTransform, id); };
}

void AvatarPanel::Start() { _cg = node()->GetComponent<engine::PanelGroup>(); }

void AvatarPanel::OnDestroy() {
  GAction::ACreateRandomPhoto.Reset();
  GAction::ACreatePlayerPhoto.Reset();
}

void AvatarPanel::RemapAfterClone(const engine::CloneMap& map) {
  for (auto*& s : sliders) s = map.Remap(s);
  for (auto*& t : texts) t = map.Remap(t);
  hairUI = map.Remap(hairUI);
  photo = map.Remap(photo);
}

void AvatarPanel::SetHairColor(int colorHex, engine::Node* photoTransform) {
  Tint(photoTransform, kHair, colorHex);
  _thisColor[0] = colorHex;
}

void AvatarPanel::SetFaceColor(int colorHex, engine::Node* photoTransform) {
  Tint(photoTransform, kFace, colorHex);
  Tint(photoTransform, kFaceShadow, GMethod::B24Scale(colorHex, 0.9f));
  _thisColor[1] = colorHex;
}

void AvatarPanel::SetClothColor(int colorHex, engine::Node* photoTransform) {
  Tint(photoTransform, kCloth, colorHex);
  Tint(photoTransform, kClothShadow, GMethod::B24Scale(colorHex, 0.5f));
  _thisColor[2] = colorHex;
}

void AvatarPanel::SetAvatarColors(const std::array<int, 3>& colorHex) {
  SetHairColor(colorHex[0], photo);
  SetFaceColor(colorHex[1], photo);
  SetClothColor(colorHex[2], photo);
}

void AvatarPanel::SetPhotoColor(int partid, int colorHex) {
  switch (partid) {
    case 0: SetHairColor(colorHex, photo); break;
    case 1: SetFaceColor(colorHex, photo); break;
    case 2: SetClothColor(colorHex, photo); break;
    default: return;
  }
  SetSlidersValue(partid);
}

void AvatarPanel::SetSlidersValue(int partid) {
  if (partid < 0 || partid > 2) return;
  // Copied first: each slider's change handler rewrites the working colour.
  const int c = _thisColor[static_cast<size_t>(partid)];
  for (size_t i = 0; i < 3; ++i) {
    const int byte = GMethod::B24ToB8(c, 24 - 8 * static_cast<int>(i));
    if (sliders[i]) sliders[i]->SetValue(static_cast<float>(byte));
    if (texts[i]) texts[i]->text = std::to_string(byte);
  }
}

void AvatarPanel::SetHairTexture(engine::Node* photoTransform, int hairId) {
  engine::Image* hair = LayerImage(photoTransform, kHair);
  if (!hair) return;
  hair->sprite = ResManager::HairTexture[static_cast<size_t>(DrawableHair(hairId))];
  // Without its texture the layer would be a flat square over the face; it
  // stays off until the style has loaded and the photo is painted again.
  hair->SetEnabled(hair->sprite != nullptr);
}

void AvatarPanel::CreatePlayerPhoto(engine::Node* photoTransform, int id) {
  if (!IsSeat(id)) return;
  const size_t seat = static_cast<size_t>(id);
  SetHairTexture(photoTransform, DbManager::MyDb.HairId[seat]);
  const auto& colors = DbManager::MyDb.AvatarColors[seat];
  SetHairColor(DrawableColor(colors[0], 0), photoTransform);
  SetFaceColor(DrawableColor(colors[1], 1), photoTransform);
  SetClothColor(DrawableColor(colors[2], 2), photoTransform);
}

void AvatarPanel::CreateRandomPhoto(engine::Node* photoTransform, int id) {
  if (!IsSeat(id)) return;
  const size_t seat = static_cast<size_t>(id);
  MyDB& db = DbManager::MyDb;
  // Draw order is part of the game's replay: style, hair, face, cloth.
  const int h = engine::Random::Range(kHairStyleCount);
  db.HairId[seat] = h;
  SetHairTexture(photoTransform, h);
  const int hair = _colorBallsColor[0][static_cast<size_t>(engine::Random::Range(7))];
  db.AvatarColors[seat][0] = hair;
  SetHairColor(hair, photoTransform);
  const int face = _colorBallsColor[1][static_cast<size_t>(engine::Random::Range(7))];
  db.AvatarColors[seat][1] = face;
  SetFaceColor(face, photoTransform);
  const int cloth = _colorBallsColor[2][static_cast<size_t>(engine::Random::Range(7))];
  db.AvatarColors[seat][2] = cloth;
  SetClothColor(cloth, photoTransform);
}

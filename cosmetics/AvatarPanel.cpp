/*
 * Builds and edits player avatars as tinted, layered photos. Awake publishes the two photo
 * composers through GAction, so other code can have a seat's photo painted without the editor
 * being open. Opening the editor copies seat 0's profile values into _thisColor and _hairId;
 * toggles, sliders, colour balls and hair items change that copy and repaint the preview, and
 * YesButton writes it back. SetHairColor, SetFaceColor and SetClothColor paint and also record
 * into _thisColor, while PaintPart only paints, so the choice between them decides whether the
 * edit changes.
 */
#include "cosmetics/AvatarPanel.h"

#include <string>

#include "cosmetics/ColorWheelManager.h"
#include "cosmetics/HairItem.h"
#include "hubs/ColorHelpers.h"
#include "hubs/DbManager.h"
#include "hubs/GAction.h"
#include "hubs/GgCtrl.h"
#include "hubs/Panels.h"
#include "hubs/ResManager.h"
#include "hubs/TransformClear.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

namespace {
// The values are child indexes handed straight to LayerImage, so they must follow the order of the
// photo node's children; reordering either side alone tints the wrong layer.
enum Layer { kFaceShadow = 0, kFace = 1, kHair = 2, kCloth = 3, kClothShadow = 4 };

// Gives null for a missing photo or one with too few children, and Tint and ShowHairTexture then
// skip the layer. A negative index is not checked, so pass Layer values.
engine::Image* LayerImage(engine::Node* photoTransform, int layer) {
  if (!photoTransform || layer >= photoTransform->ChildCount()) return nullptr;
  return photoTransform->Child(layer)->GetComponent<engine::Image>();
}

void Tint(engine::Node* photoTransform, int layer, int colorHex) {
  if (engine::Image* image = LayerImage(photoTransform, layer)) image->color = GMethod::HexToColor(colorHex);
}

// Guards the indexing of the profile's per-seat arrays by the composers; an id outside 0 to 2
// leaves photo and profile untouched.
bool IsSeat(int id) { return id >= 0 && id < 3; }

// Records written by older builds or edited by hand may hold anything; a
// photo must still be drawable.
int DrawableHair(int hairId) { return hairId >= 0 && hairId < kHairStyleCount ? hairId : 0; }
// The part picks the fallback and must be 0 to 2. A stored -1 for part 1 becomes 0xFDB06A, and
// 0x1000000 is just over the limit and is replaced as well.
int DrawableColor(int colorHex, int part) {
  return colorHex >= 0 && colorHex <= 0xFFFFFF ? colorHex : AvatarPanel::_defaultColor[static_cast<size_t>(part)];
}

// A list cleared this frame still counts its children until the frame ends;
// an editor reopened in the same frame must build its lists again.
int LiveChildren(const engine::Node* list) {
  int n = 0;
  for (int i = 0; list && i < list->ChildCount(); ++i) n += list->Child(i)->IsDestroyed() ? 0 : 1;
  return n;
}

void TintBall(engine::Node* ball, int colorHex) {
  const engine::Color color = GMethod::HexToColor(colorHex);
  if (auto* image = ball->GetComponent<engine::Image>()) image->color = color;
  // Pressed and disabled looks are drawn from the button's normal colour.
  if (auto* button = ball->GetComponent<engine::Button>()) button->normalColor = color;
}

void ShowHairTexture(engine::Image* hair, int hairId) {
  if (!hair) return;
  hair->sprite = ResManager::HairTexture[static_cast<size_t>(DrawableHair(hairId))];
  // Without its texture the layer would be a flat square over the face; it
  // stays off until the style has loaded and the photo is painted again.
  hair->SetEnabled(hair->sprite != nullptr);
}
}  // namespace

void AvatarPanel::Awake() {
  // Both callbacks capture this, so OnDestroy has to reset them before the panel is gone.
  GAction::ACreateRandomPhoto = [this](engine::Node* photoTransform, int id) { CreateRandomPhoto(photoTransform, id); };
  GAction::ACreatePlayerPhoto = [this](engine::Node* photoTransform, int id) { CreatePlayerPhoto(photoTransform, id); };
  // Loading runs as a task. Until a template arrives its list builder returns early and the list
  // stays empty; the next opening tries again.
  engine::Spawn(LoadTemplates());
}

engine::Task<> AvatarPanel::LoadTemplates() {
  _hairObj = co_await engine::Resources::LoadTemplateAsync("UI/Hair");
  _colorBallObj = co_await engine::Resources::LoadTemplateAsync("UI/ColorBall");
}

void AvatarPanel::Start() {
  _cg = node()->GetComponent<engine::PanelGroup>();
  // The index is captured by value because it is the part number for OnToggle and, below, the
  // channel number for OnSlider.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->onValueChanged.Add([this, i](bool on) { OnToggle(static_cast<int>(i), on); });
  for (size_t i = 0; i < sliders.size(); ++i)
    if (sliders[i]) sliders[i]->onValueChanged.Add([this, i](float value) { OnSlider(static_cast<int>(i), value); });
  ShowPartShadows();
}

void AvatarPanel::OnDestroy() {
  GAction::ACreateRandomPhoto.Reset();
  GAction::ACreatePlayerPhoto.Reset();
}

// A clone's copied pointers still refer to the original's nodes, and map.Remap swaps them for the
// clone's own. _cg needs no line, since Start looks it up on the panel's own node.
void AvatarPanel::RemapAfterClone(const engine::CloneMap& map) {
  for (auto*& t : toggles) t = map.Remap(t);
  for (auto*& s : partShadows) s = map.Remap(s);
  for (auto*& s : sliders) s = map.Remap(s);
  for (auto*& t : texts) t = map.Remap(t);
  hairUI = map.Remap(hairUI);
  hairListContent = map.Remap(hairListContent);
  colorBallList = map.Remap(colorBallList);
  photo = map.Remap(photo);
  panel6448 = map.Remap(panel6448);
  colorWheelPanel = map.Remap(colorWheelPanel);
}

void AvatarPanel::ShowPanel(bool show) {
  // Must come before the repaint below: PaintPreviewAsItWillOpen does nothing while IsOpen still
  // reports true.
  GMethod::SetCg(_cg, show);
  if (!show) {
    GMethod::TransformClear(hairListContent);
    GMethod::TransformClear(colorBallList);
    PaintPreviewAsItWillOpen();
    return;
  }
  const MyDB& db = DbManager::MyDb;
  // A kept draft skips the reload from the profile, and the flag is cleared just after, so it
  // holds for one opening.
  if (!_keepDraft) {
    for (size_t part = 0; part < 3; ++part) _thisColor[part] = DrawableColor(db.AvatarColors[0][part], static_cast<int>(part));
    _hairId = DrawableHair(db.HairId[0]);
  }
  _keepDraft = false;
  SetPreviewHair(_hairId);
  SetHairListContent();
  SetAvatarColors(_thisColor);
  SetSlidersValue(_partId);
  SetColorBallList();
}

void AvatarPanel::ShowColorWheelPanel() {
  if (!colorWheelPanel) return;
  // Holds the state before the switch: if the wheel was showing, it is hidden and the body shrinks
  // to 480 high, otherwise the body grows to 850.
  const bool open = colorWheelPanel->blocksRaycasts;
  GMethod::SetCg(colorWheelPanel, !open);
  if (panel6448) panel6448->SetSize(open ? engine::Vec2{640, 480} : engine::Vec2{640, 850});
}

void AvatarPanel::DefaultButton() {
  // Replaces the working copy only; the profile changes when YesButton is pressed. With cloth
  // selected, the sliders then go to 0, 209 and 255, from 0x00D1FF.
  _thisColor = _defaultColor;
  SetAvatarColors(_thisColor);
  SetSlidersValue(_partId);
}

void AvatarPanel::YesButton() {
  MyDB& db = DbManager::MyDb;
  // The profile is written before the panel closes because closing repaints the preview from it,
  // and saved is raised last so that listeners find the new values stored.
  db.HairId[0] = _hairId;
  db.AvatarColors[0] = _thisColor;
  DbManager::ASaveLoadData(true);
  ShowPanel(false);
  saved();
}

void AvatarPanel::SetHairListContent() {
  // Items are built only into a list with no live children, so a repeated call cannot add the
  // styles twice.
  if (!hairListContent || LiveChildren(hairListContent) > 0 || !_hairObj) return;
  for (size_t k = 0; k < _needDiamonds.size(); ++k) {
    engine::Node* item = engine::Resources::Instantiate(_hairObj, hairListContent);
    if (!item) return;
    item->Rect().localScale = {1, 1};
    auto* hair = item->GetComponent<HairItem>();
    if (!hair) continue;
    if (hair->hairImage) hair->hairImage->sprite = ResManager::HairTexture[k];
    hair->SetHairItem(_needDiamonds[k], static_cast<int>(k), [this](bool enough, int id) { HairListCallBack(enough, id); });
  }
  MarkChosenHair();
}

void AvatarPanel::HairListCallBack(bool enough, int id) {
  if (!enough) {
    GgCtrl::AShowRewardAdPanel(true);
    ShowPanel(false);
    _keepDraft = true;
    return;
  }
  if (id < 0 || id >= kHairStyleCount) return;
  SetPreviewHair(id);
  _hairId = id;
  MarkChosenHair();
}

void AvatarPanel::MarkChosenHair() {
  for (int i = 0; hairListContent && i < hairListContent->ChildCount(); ++i)
    if (auto* item = hairListContent->Child(i)->GetComponent<HairItem>()) item->SetChosen(i == _hairId);
}

void AvatarPanel::SetColorBallList() {
  if (!colorBallList) return;
  const auto& palette = _colorBallsColor[static_cast<size_t>(_partId)];
  if (LiveChildren(colorBallList) == 0) {
    if (!_colorBallObj) return;
    for (size_t k = 0; k < palette.size(); ++k) {
      engine::Node* ball = engine::Resources::Instantiate(_colorBallObj, colorBallList);
      if (!ball) return;
      ball->Rect().localScale = {1, 1};
      TintBall(ball, palette[k]);
      if (auto* button = ball->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // The balls are kept when the part changes and only retinted, so the part is read at the
        // click, not when the ball is built. Ball 2 gives 0xFFFF80 while hair is selected and
        // 0x00D1FF while cloth is.
        button->onClick.AddListener([this, k] {
          const int p = _partId;
          if (p >= 0 && p <= 2) SetPhotoColor(p, _colorBallsColor[static_cast<size_t>(p)][k]);
        });
      }
    }
    return;
  }
  // k advances on live balls only, so destroyed ones still waiting in the list do not shift the
  // palette.
  size_t k = 0;
  for (int i = 0; i < colorBallList->ChildCount() && k < palette.size(); ++i)
    if (engine::Node* ball = colorBallList->Child(i); !ball->IsDestroyed()) TintBall(ball, palette[k++]);
}

void AvatarPanel::OnToggle(int i, bool on) {
  if (!on) return;
  // Set before the sliders move: OnSlider writes to _thisColor[_partId], and with the old part
  // still selected the new part's colour would land in the old one.
  _partId = i;
  ShowPartShadows();
  SetSlidersValue(_partId);
  SetColorBallList();
}

void AvatarPanel::ShowPartShadows() {
  for (engine::Shadow* shadow : partShadows)
    if (shadow) shadow->inset = true;
  if (engine::Shadow* selected = partShadows[static_cast<size_t>(_partId)]) selected->inset = false;
}

void AvatarPanel::OnSlider(int i, float value) {
  if (engine::Text* label = texts[static_cast<size_t>(i)]) label->text = std::to_string(static_cast<int>(value));
  // All three sliders are read again, whichever moved, and a missing one counts as 0. Values of
  // 224, 27 and 42 give 0xE01B2A; a channel above 255 would spill into its neighbour.
  auto channel = [this](size_t k) { return sliders[k] ? static_cast<int>(sliders[k]->Value()) : 0; };
  _thisColor[static_cast<size_t>(_partId)] = (channel(0) << 16) + (channel(1) << 8) + channel(2);
  SetAvatarColors(_thisColor);
  // A slider dragged by hand moves the wheel with it; a pick on the wheel
  // is already where it should be.
  if (colorWheel && !colorWheel->Picking()) colorWheel->ShowColor(_thisColor[static_cast<size_t>(_partId)]);
}

void AvatarPanel::SetHairColor(int colorHex, engine::Node* photoTransform) {
  PaintPart(0, colorHex, photoTransform);
  _thisColor[0] = colorHex;
}

void AvatarPanel::SetFaceColor(int colorHex, engine::Node* photoTransform) {
  PaintPart(1, colorHex, photoTransform);
  _thisColor[1] = colorHex;
}

void AvatarPanel::SetClothColor(int colorHex, engine::Node* photoTransform) {
  PaintPart(2, colorHex, photoTransform);
  _thisColor[2] = colorHex;
}

// Leaves _thisColor alone, which lets the closed preview be repainted without touching the working
// colours. Face and cloth also retint their shadow layer, so a colour and its shade stay in step.
void AvatarPanel::PaintPart(int part, int colorHex, engine::Node* photoTransform) {
  switch (part) {
    case 0: Tint(photoTransform, kHair, colorHex); return;
    case 1:
      Tint(photoTransform, kFace, colorHex);
      Tint(photoTransform, kFaceShadow, GMethod::B24Scale(colorHex, 0.9f));
      return;
    case 2:
      Tint(photoTransform, kCloth, colorHex);
      Tint(photoTransform, kClothShadow, GMethod::B24Scale(colorHex, 0.5f));
      return;
    default: return;
  }
}

void AvatarPanel::PaintPreviewAsItWillOpen() {
  // Open, the preview is the edit; a draft kept for the next opening is
  // what it already shows.
  if (IsOpen() || _keepDraft || !photo) return;
  const MyDB& db = DbManager::MyDb;
  SetPreviewHair(DrawableHair(db.HairId[0]));
  for (int part = 0; part < 3; ++part)
    PaintPart(part, DrawableColor(db.AvatarColors[0][static_cast<size_t>(part)], part), photo);
}

// Callers may pass _thisColor itself: each painter writes back the same element it was given.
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
  // Going from 0x713B01 to 0xFFFF80, the handlers record 0xFF3B01, then 0xFFFF01, then 0xFFFF80.
  // The partid must be the selected part, since OnSlider records under _partId.
  for (size_t i = 0; i < 3; ++i) {
    const int byte = GMethod::B24ToB8(c, 24 - 8 * static_cast<int>(i));
    if (sliders[i]) sliders[i]->SetValue(static_cast<float>(byte));
    // Written here as well as in OnSlider, so the label is right even if the slider is missing or
    // does not move.
    if (texts[i]) texts[i]->text = std::to_string(byte);
  }
  if (colorWheel) colorWheel->ShowColor(c);
}

void AvatarPanel::SetPreviewHair(int hairId) { ShowHairTexture(hairUI, hairId); }

void AvatarPanel::SetHairTexture(engine::Node* photoTransform, int hairId) {
  ShowHairTexture(LayerImage(photoTransform, kHair), hairId);
}


void AvatarPanel::CreatePlayerPhoto(engine::Node* photoTransform, int id) {
  if (!IsSeat(id)) return;
  const size_t seat = static_cast<size_t>(id);
  // The painters below overwrite _thisColor with this seat's colours, so the edit is copied first
  // and put back at the end. Painting the preview itself is the exception: there the new colours
  // become the edit.
  const std::array<int, 3> editing = _thisColor;
  SetHairTexture(photoTransform, DbManager::MyDb.HairId[seat]);
  const auto& colors = DbManager::MyDb.AvatarColors[seat];
  SetHairColor(DrawableColor(colors[0], 0), photoTransform);
  SetFaceColor(DrawableColor(colors[1], 1), photoTransform);
  SetClothColor(DrawableColor(colors[2], 2), photoTransform);
  if (IsOpen() && photoTransform != photo) _thisColor = editing;
}

void AvatarPanel::CreateRandomPhoto(engine::Node* photoTransform, int id) {
  if (!IsSeat(id)) return;
  const size_t seat = static_cast<size_t>(id);
  const std::array<int, 3> editing = _thisColor;
  MyDB& db = DbManager::MyDb;
  // Draw order is part of the game's replay: style, hair, face, cloth.
  const int h = engine::Random::Range(kHairStyleCount);
  db.HairId[seat] = h;
  SetHairTexture(photoTransform, h);
  // Each palette row holds seven colours, so this 7 and the two below must change with the row
  // length. The colour is stored as well as painted, so CreatePlayerPhoto can later repeat the
  // same photo.
  const int hair = _colorBallsColor[0][static_cast<size_t>(engine::Random::Range(7))];
  db.AvatarColors[seat][0] = hair;
  SetHairColor(hair, photoTransform);
  const int face = _colorBallsColor[1][static_cast<size_t>(engine::Random::Range(7))];
  db.AvatarColors[seat][1] = face;
  SetFaceColor(face, photoTransform);
  const int cloth = _colorBallsColor[2][static_cast<size_t>(engine::Random::Range(7))];
  db.AvatarColors[seat][2] = cloth;
  SetClothColor(cloth, photoTransform);
  if (IsOpen() && photoTransform != photo) _thisColor = editing;
}

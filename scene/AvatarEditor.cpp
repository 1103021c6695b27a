/*
 * Builds the editor's controls in code and hands each piece to the one AvatarPanel object, which
 * does the editing. BuildAvatarEditor finds that object on its hidden node and fills a box from
 * top to bottom; the helpers store the toggles, sliders, texts and lists they make in its fields,
 * so it is the state they all share. Order matters inside the body, because the colour wheel is
 * given the channel sliders and so comes after them. Taps reach the object through listeners
 * holding a plain pointer to it, and its saved event and the arrival of the textures lead back to
 * painting the photos.
 */
#include "scene/AvatarEditor.h"

#include <array>
#include <string>

#include "cosmetics/AvatarPanel.h"
#include "cosmetics/ColorWheelCircle.h"
#include "cosmetics/ColorWheelManager.h"
#include "cosmetics/ColorWheelPanel.h"
#include "cosmetics/ColorWheelRGB.h"
#include "cosmetics/DiamondCount.h"
#include "cosmetics/HairItem.h"
#include "cosmetics/PhotoFrame.h"
#include "hubs/ColorHelpers.h"
#include "hubs/GAction.h"
#include "hubs/ResManager.h"
#include "hubs/TextKeys.h"
#include "platform/engine/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "scene/SceneKit.h"
#include "table/Main.h"

namespace scene {
namespace {
using engine::Color;
using engine::Node;
using engine::Vec2;

// Eight styles fit the hair row: 8 x 108 plus seven gaps of 10 is 934 of its 940 units. A wider
// item or a ninth style needs the row and the box looked at again.
constexpr Vec2 kHairItem{108, 176};
constexpr Vec2 kThumb{96, 96};
// The palette row is 600 wide with gaps of 16, so seven balls fit (7 x 68 + 6 x 16 = 572) and
// eight would not (656).
constexpr float kBall = 68;
constexpr Vec2 kBodyClosed{640, 480};
constexpr float kPreview = 320;
const Color kCover = Color::FromBytes(0, 0, 0, 165);
const Color kPill = Color::FromBytes(0, 0, 0, 120);
const Color kFrame = Color::FromBytes(255, 255, 255, 34);
const Color kBody = Color::FromBytes(255, 255, 255, 16);
const Color kToggle = Color::FromBytes(58, 76, 92);
const Color kTrack = Color::FromBytes(12, 18, 24);
const Color kThumbBack = Color::FromBytes(30, 44, 58);
const Color kTeal = Color::FromBytes(40, 132, 150);

// A full row of the box, hung from the top centre. Its position stays at zero because the box's
// vertical layout group places the rows in the order they are added.
Node* Row(Node* box, const std::string& name, Vec2 size) { return Place(box, name, {0.5f, 1}, {0, 0}, size, {0.5f, 1}); }

// For decoration only: raycastTarget is off, so a tap on the picture goes through to the button,
// toggle or slider it lies on. A graphic that must take the pointer itself is made with AddImage
// instead.
engine::Image* Flat(Node* node, const std::string& texture, Color color, float radius) {
  engine::Image* image = AddImage(node, texture, color);
  image->cornerRadius = radius;
  image->raycastTarget = false;
  return image;
}

// Makes one detached hair item, owned by the caller. The HairItem is given its button, hair image,
// cover and price label here, so that it need not look them up by name.
std::unique_ptr<Node> HairTemplate() {
  auto root = std::make_unique<Node>("UI/Hair");
  root->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, kHairItem);
  auto* frame = AddImage(root.get(), "UI/panel", kFrame);
  frame->cornerRadius = 20;
  auto* button = root->AddComponent<MyButton>();
  button->targetGraphic = frame;
  auto* item = root->AddComponent<HairItem>();
  item->bt = button;

  // The style over a plain face, so a fringe reads as a fringe.
  Node* thumb = Place(root.get(), "Thumb", {0.5f, 1}, {0, -8}, kThumb, {0.5f, 1});
  // Half of the 96-unit thumb is a radius of 48, which turns the square into a disc. The face and
  // the hair above it use the same radius and so keep the same outline.
  Flat(thumb, "", kThumbBack, kThumb.x / 2);
  Flat(Stretch(thumb, "Face"), "Avatar/Parts/face", GMethod::HexToColor(AvatarPanel::_defaultColor[1]), kThumb.x / 2);
  item->hairImage = Flat(Stretch(thumb, "Hair"), "", GMethod::HexToColor(AvatarPanel::_defaultColor[0]), kThumb.x / 2);

  // Has the same rectangle as the thumb and is added after it, so it lies over the picture alone.
  // The thumb ends 104 units down and the price starts at 120 (176 - 10 - 46), so the price stays
  // readable under a dark cover.
  item->blackPanel = Place(root.get(), "blackPanel", {0.5f, 1}, {0, -8}, kThumb, {0.5f, 1});
  Flat(item->blackPanel, "", kCover, kThumb.x / 2);

  Node* price = Place(root.get(), "Price", {0.5f, 0}, {0, 10}, {96, 46}, {0.5f, 0});
  Flat(price, "", kPill, 23);
  Flat(Place(price, "Gem", {0, 0.5f}, {8, 0}, {34, 34}, {0, 0.5f}), "UI/diamond", Color::White(), 0);
  Node* label = Place(price, "needDimonds", {1, 0.5f}, {-10, 0}, {46, 40}, {1, 0.5f});
  item->needDimonds = AddLiteral(label, "00", 30, colors::kGold, engine::TextAnchor::MiddleRight);
  item->needDimonds->bold = true;
  return root;
}

// The ball itself is the button's graphic and takes the tap; the pale ring over it is made with
// Flat so that it does not get in the way.
std::unique_ptr<Node> ColorBallTemplate() {
  auto root = std::make_unique<Node>("UI/ColorBall");
  root->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, {kBall, kBall});
  auto* ball = AddImage(root.get(), "UI/circle");
  root->AddComponent<engine::Shadow>()->effectDistance = {2, -4};
  root->AddComponent<MyButton>()->targetGraphic = ball;
  Flat(Stretch(root.get(), "Ring"), "UI/ring", Color::FromBytes(255, 255, 255, 90), 0);
  return root;
}

// Sits in the parent's top right corner. Across its 176 units the gem takes 12 to 68 and the
// number 78 to 162; a longer number needs a wider pill. The DiamondCount component is handed the
// label it is to write.
void AddBalance(Node* parent) {
  Node* badge = Place(parent, "Balance", {1, 1}, {0, 0}, {176, 72}, {1, 1});
  Flat(badge, "", kPill, 36);
  Flat(Place(badge, "Gem", {0, 0.5f}, {12, 0}, {56, 56}, {0, 0.5f}), "UI/diamond", Color::White(), 0);
  Node* count = Place(badge, "Count", {0, 0.5f}, {78, 0}, {84, 60}, {0, 0.5f});
  auto* text = AddLiteral(count, "0", 42, colors::kGold, engine::TextAnchor::MiddleLeft);
  text->bold = true;
  badge->AddComponent<DiamondCount>()->label = text;
}

// A part toggle; its drop shadow is raised while the part is selected and
// pressed in otherwise, and a gold bar marks it on.
engine::Toggle* PartToggle(Node* column, int part, const char* key, engine::ToggleGroup* group, engine::Shadow** shadow) {
  // Parts are placed from the bottom edge, so part 0 is the top one: offsets 168, 84 and 0. At 74
  // high they stand 10 apart, and the first ends at 242, the height of the "Parts" node.
  Node* node = Place(column, "Part" + std::to_string(part), {0.5f, 0}, {0, 168.0f - 84.0f * static_cast<float>(part)},
                     {480, 74}, {0.5f, 0});
  auto* back = AddImage(node, "", kToggle);
  back->cornerRadius = 8;
  *shadow = node->AddComponent<engine::Shadow>();
  (*shadow)->effectDistance = {5, -6};
  (*shadow)->inset = part != 0;
  auto* toggle = node->AddComponent<engine::Toggle>();
  toggle->targetGraphic = back;
  toggle->group = group;
  // Exactly one toggle, part 0, starts on. The shadow above and the bar's alpha below follow the
  // same test, so the three must be changed together or the first look will not match the state.
  toggle->isOn = part == 0;
  toggle->graphic = Flat(Place(node, "On", {0, 0.5f}, {18, 0}, {10, 48}, {0, 0.5f}), "", colors::kGold, 5);
  toggle->graphic->color.a = part == 0 ? 1.0f : 0.0f;
  AddText(Stretch(node, "Label", 40, 4, 16, 4), key, 42, colors::kCream)->bold = true;
  return toggle;
}

// Builds one channel's row and returns its slider; the number label goes back through value, which
// must not be null. The channel indexes three-element arrays unchecked, so it has to be 0, 1 or 2.
engine::Slider* ChannelSlider(Node* body, int channel, engine::Text** value) {
  static constexpr std::array<const char*, 3> kNames{"Red", "Green", "Blue"};
  static constexpr std::array<const char*, 3> kLetters{"R", "G", "B"};
  const std::array<Color, 3> fills{Color::FromBytes(230, 70, 70), Color::FromBytes(70, 200, 100),
                                   Color::FromBytes(80, 140, 255)};
  const size_t c = static_cast<size_t>(channel);
  // Rows start 118, 194 and 270 units down, each 64 high with 12 between them, so the last ends at
  // 334. Within a row the letter takes 0 to 56, the slider 80 to 480 and the number 500 to 600.
  Node* row = Place(body, kNames[c], {0.5f, 1}, {0, -118.0f - 76.0f * static_cast<float>(channel)}, {600, 64}, {0.5f, 1});
  AddLiteral(Place(row, "Channel", {0, 0.5f}, {0, 0}, {56, 64}, {0, 0.5f}), kLetters[c], 42, fills[c])->bold = true;

  Node* node = Place(row, "Slider", {0, 0.5f}, {80, 0}, {400, 64}, {0, 0.5f});
  AddImage(node, "", Color::Clear());  // the whole row height takes the pointer
  auto* slider = node->AddComponent<engine::Slider>();
  // Whole steps from 0 to 255, the range of one colour byte, so the slider's value can be shown as
  // it is.
  slider->minValue = 0;
  slider->maxValue = 255;
  slider->wholeNumbers = true;
  Node* track = Place(node, "Track", {0.5f, 0.5f}, {0, 0}, {400, 18});
  Flat(track, "", kTrack, 9);
  slider->fillRect = Stretch(track, "Fill");
  Flat(slider->fillRect, "", fills[c], 9);
  Node* handle = Place(Stretch(node, "Handle Slide Area"), "Handle", {0, 0.5f}, {0, 0}, {48, 48});
  slider->targetGraphic = Flat(handle, "UI/circle", Color::White(), 0);
  handle->AddComponent<engine::Shadow>()->effectDistance = {0, -4};
  slider->handleRect = handle;
  // Set without notifying, so that building the control does not pass for a change made by the
  // player.
  slider->SetValueWithoutNotify(0);

  Node* label = Place(row, "Value", {1, 0.5f}, {0, 0}, {100, 64}, {1, 0.5f});
  *value = AddLiteral(label, "0", 40, colors::kCream, engine::TextAnchor::MiddleRight);
  (*value)->bold = true;
  return slider;
}

// The square with its marker, the hue strip on its slider, the swatch.
void BuildColorWheel(Node* body, AvatarPanel* avatar) {
  // The square has one unit for each texel, which is what lets the marker's position serve as a
  // texel index. Indexes run from 0 to side - 1, so the marker placed at side - 1 both ways starts
  // on the top right texel.
  constexpr float side = ColorWheel::ColorManager::ColorWidthHright;
  Node* wheel = Place(body, "ColorWheelPanel", {0.5f, 1}, {0, -466}, {640, 370}, {0.5f, 1});
  avatar->colorWheelPanel = AddHiddenGroup(wheel);
  auto* manager = wheel->AddComponent<ColorWheel::ColorManager>();
  avatar->colorWheel = manager;

  Node* square = Place(wheel, "Square", {0, 1}, {36, -14}, {side, side}, {0, 1});
  auto* squareImage = AddRaw(square, "");
  square->AddComponent<engine::Shadow>()->effectDistance = {0, -6};
  auto* panel = square->AddComponent<ColorWheel::ColorPanel>();
  panel->ri = squareImage;
  // Anchored at the square's bottom-left: its position is the texel it picks.
  Node* marker = Place(square, "Marker", {0, 0}, {side - 1, side - 1}, {44, 44});
  AddImage(marker, "UI/ring", Color::White());
  Flat(Stretch(marker, "Inner", 4, 4, 4, 4), "UI/ring", Color::FromBytes(0, 0, 0, 150), 0);
  marker->AddComponent<ColorWheel::ColorCircle>();
  panel->circleRect = marker;

  Node* hue = Place(wheel, "Hue", {0, 1}, {384, -14}, {56, side}, {0, 1});
  // The clear image takes the pointer across the full 56 units of the hue slider; the strip drawn
  // on it has its own raycast turned off.
  AddImage(hue, "", Color::Clear());
  auto* hueSlider = hue->AddComponent<engine::Slider>();
  hueSlider->direction = engine::Slider::Direction::BottomToTop;
  Node* strip = Place(hue, "Strip", {0.5f, 0.5f}, {0, 0}, {ColorWheel::ColorManager::SliderWidth, side});
  // Drawn upside down: texture row 0 (slider value 1) at the top, where the
  // slider's handle stands for that value.
  strip->Rect().localScale = {1, -1};
  auto* stripImage = AddRaw(strip, "");
  stripImage->raycastTarget = false;
  strip->AddComponent<ColorWheel::ColorRGB>()->ri = stripImage;
  Node* handle = Place(Stretch(hue, "Handle Slide Area"), "Handle", {0.5f, 0}, {0, 0}, {60, 16});
  hueSlider->targetGraphic = Flat(handle, "", Color::White(), 8);
  handle->AddComponent<engine::Shadow>()->effectDistance = {0, -3};
  hueSlider->handleRect = handle;
  // Puts the handle at the top, since the slider runs from bottom to top, and again raises no
  // change while building.
  hueSlider->SetValueWithoutNotify(1);

  Node* swatch = Place(wheel, "Swatch", {0, 1}, {472, -14}, {132, 132}, {0, 1});
  // The gold disc shows as a rim 8 units wide: the colour inside is 132 - 16 = 116 across, hence
  // its radius of 58.
  Flat(swatch, "", colors::kGold, 66);
  manager->colorShow = Flat(Stretch(swatch, "Color", 8, 8, 8, 8), "", Color{1, 0, 0, 1}, 58);
  manager->sliderCrgb = hueSlider;
  // The wheel works on the same three channel sliders as the editor. BuildBody has filled the
  // array before it calls here; that order must be kept.
  manager->rgbSliders = avatar->sliders;
}

void BuildBody(Node* box, AvatarPanel* avatar) {
  // Starts at the closed height of 480. The wheel hangs from 466 to 836 units down, so it has room
  // only once the body has grown.
  Node* body = Row(box, "panel6448", kBodyClosed);
  Flat(body, "", kBody, 30);
  avatar->panel6448 = body;

  Node* balls = Place(body, "ColorBallList", {0.5f, 1}, {0, -24}, {600, kBall}, {0.5f, 1});
  auto* row = balls->AddComponent<engine::LayoutGroup>();
  row->spacing = 16;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  avatar->colorBallList = balls;

  for (int c = 0; c < 3; ++c) {
    engine::Text* value = nullptr;
    avatar->sliders[static_cast<size_t>(c)] = ChannelSlider(body, c, &value);
    avatar->texts[static_cast<size_t>(c)] = value;
  }
  MyButton* wheel = AddButton(body, "ColorWheel", {0.5f, 1}, {-150, -398}, {270, 88}, TextKeys::Color, kTeal, 42);
  // The listeners keep a plain pointer to the editor. That holds because the button lies inside
  // the editor's own panel and goes with it.
  wheel->onClick.AddListener([avatar] { avatar->ShowColorWheelPanel(); });
  MyButton* reset = AddButton(body, "Default", {0.5f, 1}, {150, -398}, {270, 88}, TextKeys::Default, colors::kMuted, 42);
  reset->onClick.AddListener([avatar] { avatar->DefaultButton(); });
  BuildColorWheel(body, avatar);
}

// The round preview on the left; the title, the balance and the three part
// toggles beside it.
void BuildHeader(Node* box, Node* preview, AvatarPanel* avatar) {
  // The preview takes 16 to 336 of the 920 units and the side column 412 to 912. Without a preview
  // the left part simply stays empty and the rest is built as usual.
  Node* header = Row(box, "Header", {920, kPreview});
  if (preview) {
    // The preview already hangs in the panel, so it is moved rather than made anew. Its old
    // placement was relative to the panel's centre and is replaced in full by the next line.
    preview->SetParent(header, false);
    preview->Rect().SetFixed({0, 0.5f}, {16, 0}, {kPreview, kPreview}, {0, 0.5f});
    if (auto* disc = preview->GetComponent<engine::Image>()) disc->cornerRadius = kPreview / 2;
    preview->AddComponent<engine::Shadow>()->effectDistance = {0, -8};
    GMethod::FitRoundPhoto(avatar->photo, 10);
  }
  Node* side = Place(header, "Side", {1, 0.5f}, {-8, 0}, {500, kPreview}, {1, 0.5f});
  Node* title = Place(side, "Title", {0, 1}, {10, 0}, {300, 72}, {0, 1});
  AddText(title, TextKeys::Avatar, 60, colors::kGold, engine::TextAnchor::MiddleLeft)->bold = true;
  AddBalance(side);
  Node* parts = Place(side, "Parts", {0.5f, 0}, {0, 0}, {480, 242}, {0.5f, 0});
  auto* group = parts->AddComponent<engine::ToggleGroup>();
  // The order here is the part number: hair 0, face 1, clothes 2. It also picks the slots in the
  // editor's toggles and partShadows, so reordering the labels alone would make them name the
  // wrong parts.
  const std::array<const char*, 3> keys{TextKeys::Hair, TextKeys::Face, TextKeys::Clothes};
  for (int i = 0; i < 3; ++i)
    avatar->toggles[static_cast<size_t>(i)] =
        PartToggle(parts, i, keys[static_cast<size_t>(i)], group, &avatar->partShadows[static_cast<size_t>(i)]);
}

// A round copy of the player's photo on a top-bar pill: the way in while the
// table is shut during the computer seats' turns.
Node* BuildTopBarButton(GameScene& scene, AvatarPanel* avatar) {
  Node* bar = scene.table.topBar;
  if (!bar) return nullptr;
  // Follows the other top-bar items with gaps of 10: the card-back button ends at 278, the
  // diamonds run from 288 to 464, and this starts at 474. Widening either of those means moving
  // this one.
  Node* open = Place(bar, "Avatar", {0, 0.5f}, {474, 0}, {206, 72}, {0, 0.5f});
  auto* pill = AddImage(open, "UI/button", kPill);
  pill->cornerRadius = 36;
  auto* button = open->AddComponent<MyButton>();
  button->targetGraphic = pill;
  Node* holder = Place(open, "Photo", {0, 0.5f}, {8, 0}, {58, 58}, {0, 0.5f});
  Flat(holder, "", colors::kGold, 29);
  // The "Photo" template must be registered by now; RegisterAvatarTemplates does not do it. The
  // node made here is returned, so that the caller can have it painted.
  Node* photo = engine::Resources::Instantiate(engine::Resources::LoadTemplate("Photo"), holder);
  GMethod::FitRoundPhoto(photo, 3);
  Node* label = Place(open, "Label", {0, 0.5f}, {72, 0}, {126, 60}, {0, 0.5f});
  MyText* caption = AddText(label, TextKeys::Avatar, 38, colors::kCream, engine::TextAnchor::MiddleLeft);
  caption->bold = true;
  button->highlightText.push_back(caption);
  button->onClick.AddListener([avatar] { avatar->ShowPanel(true); });
  return photo;
}
}  // namespace

void RegisterAvatarTemplates() {
  engine::Resources::RegisterTemplate("UI/Hair", HairTemplate);
  engine::Resources::RegisterTemplate("UI/ColorBall", ColorBallTemplate);
}

AvatarPanel* BuildAvatarEditor(GameScene& scene) {
  RegisterAvatarTemplates();
  Node* panel = scene.overlay ? scene.overlay->Find("AvatarPanel") : nullptr;
  AvatarPanel* avatar = panel ? panel->GetComponent<AvatarPanel>() : nullptr;
  // BuildBody sets panel6448, so it doubles as the mark of a finished build. Without this test a
  // second call would stack a second box and attach every handler twice. A missing overlay, node
  // or component gives null.
  if (!avatar || avatar->panel6448) return avatar;

  // Moved to the first place among the children, so the veil lies behind the box and cannot cover
  // it.
  AddVeil(panel)->SetSiblingIndex(0);
  panel->AddComponent<engine::WarmAhead>();  // a tap from the table
  Node* box = Place(panel, "Box", {0.5f, 0.5f}, {0, 0}, {980, 1200});
  // The modal look of every panel over the table; the panel node itself was
  // made earlier, with the editor object that paints every photo.
  AddImage(box, "UI/panel", colors::kPanel)->cornerRadius = 48;
  box->AddComponent<engine::Shadow>()->effectDistance = {0, -12};
  // The box takes its height from its rows, in place of the 1200 above. With the wheel closed that
  // is 320 + 176 + 480 + 110 for the rows, 42 for three gaps and 66 for padding: 1194.
  auto* column = box->AddComponent<engine::LayoutGroup>();
  column->axis = engine::LayoutGroup::Axis::Vertical;
  column->fitContent = true;
  column->spacing = 14;
  column->paddingTop = 30;
  column->paddingBottom = 36;
  column->childAlignment = engine::TextAnchor::UpperCenter;

  // "Preview" is found by name among the panel's direct contents, so the name must stay the same
  // as where BuildAvatarPanel makes it.
  BuildHeader(box, panel->Find("Preview"), avatar);
  Node* hairList = Row(box, "HairList", {940, kHairItem.y});
  auto* hairRow = hairList->AddComponent<engine::LayoutGroup>();
  hairRow->spacing = 10;
  hairRow->childAlignment = engine::TextAnchor::MiddleCenter;
  avatar->hairListContent = hairList;
  BuildBody(box, avatar);

  Node* buttons = Row(box, "Buttons", {920, 110});
  MyButton* close = AddButton(buttons, "Close", {0.5f, 0.5f}, {-220, 0}, {380, 106}, TextKeys::Close, colors::kMuted, 46);
  close->onClick.AddListener([avatar] { avatar->ShowPanel(false); });
  MyButton* ok = AddButton(buttons, "Ok", {0.5f, 0.5f}, {220, 0}, {380, 106}, TextKeys::Ok, colors::kPlay, 46);
  ok->onClick.AddListener([avatar] { avatar->YesButton(); });

  // Ways in: the player's own photo at the table, and the top bar.
  if (Node* holder = scene.table.seats[0].photoHolder) {
    auto* tap = holder->AddComponent<engine::Button>();
    tap->targetGraphic = holder->GetComponent<engine::Image>();
    tap->onClick.AddListener([avatar] { avatar->ShowPanel(true); });
  }
  Node* barPhoto = BuildTopBarButton(scene, avatar);
  // Lists the panel with the way to shut it, the same call as its Close button makes. The list is
  // used without a test, so scene.closers must be set before this runs.
  scene.closers->push_back({panel->GetComponent<engine::PanelGroup>(), [avatar] { avatar->ShowPanel(false); }});

  // The table shows a confirmed avatar at once; the bar's copy follows it,
  // and is painted once the hair styles have arrived.
  Main* main = scene.table.main;
  // Both photos belong to seat 0, the player's own. Either can be missing, as with no top bar, and
  // is then passed over.
  auto repaint = [main, barPhoto] {
    if (main) GAction::ACreatePlayerPhoto(main->playersPhoto[0], 0);
    if (barPhoto) GAction::ACreatePlayerPhoto(barPhoto, 0);
  };
  avatar->saved.Add(repaint);
  // The event belongs to ResManager rather than to the scene, and the handler keeps plain
  // pointers, so the photo and the editor must still exist whenever it is raised.
  ResManager::ATexturesLoaded.Add([barPhoto, avatar] {
    if (barPhoto) GAction::ACreatePlayerPhoto(barPhoto, 0);
    avatar->PaintPreviewAsItWillOpen();
  });
  // Paints once now as well, without waiting for the textures' event.
  avatar->PaintPreviewAsItWillOpen();
  return avatar;
}

}  // namespace scene

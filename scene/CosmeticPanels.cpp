/*
 * Builds the card-back chooser, the hidden avatar object, the top bar's card-back button and
 * balance, and the gold frames of the table photos. The panel builders return their components,
 * and BuildTopBarCosmetics takes the chooser to connect it: a tap opens it, and its choice redraws
 * both the bar's icon and the table. Pictures that depend on loaded textures are handled twice,
 * once from what is there now and again when ResManager reports them loaded. The "Photo" template
 * must be registered before BuildAvatarPanel, and the table's photos must exist before
 * FrameTablePhotos.
 */
#include "scene/CosmeticPanels.h"

#include "cosmetics/AvatarPanel.h"
#include "cosmetics/CardItem2.h"
#include "cosmetics/CardPatternPanel.h"
#include "cosmetics/DiamondCount.h"
#include "cosmetics/PhotoFrame.h"
#include "hubs/DbManager.h"
#include "hubs/GAction.h"
#include "hubs/ResManager.h"
#include "hubs/TextKeys.h"
#include "platform/engine/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "scene/SceneKit.h"
#include "table/Main.h"

namespace scene {
namespace {
using engine::Node;
using engine::Vec2;

constexpr Vec2 kItemSize{200, 330};
constexpr Vec2 kItemBack{172, 241};
const engine::Color kCover = engine::Color::FromBytes(0, 0, 0, 165);
const engine::Color kPill = engine::Color::FromBytes(0, 0, 0, 120);

// Makes one detached card item, owned by the caller, with the CardItem2 fields already pointing at
// its parts. Only the frame takes taps; everything drawn on it has its raycast off.
std::unique_ptr<Node> CardTemplate() {
  auto root = std::make_unique<Node>("UI/Card");
  root->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, kItemSize);
  auto* frame = AddImage(root.get(), "UI/panel", engine::Color::FromBytes(255, 255, 255, 34));
  frame->cornerRadius = 26;
  auto* button = root->AddComponent<MyButton>();
  button->targetGraphic = frame;
  auto* item = root->AddComponent<CardItem2>();
  item->bt = button;

  Node* back = Place(root.get(), "ri", {0.5f, 1}, {0, -14}, kItemBack, {0.5f, 1});
  item->ri = AddRaw(back, "");
  item->ri->raycastTarget = false;
  back->AddComponent<engine::Shadow>()->effectDistance = {3, -6};

  // Covers exactly the picture's rectangle and is added after it, so it darkens the back alone.
  // The back ends 255 units down and the price starts at 260 (330 - 12 - 58).
  item->blackPanel = Place(root.get(), "blackPanel", {0.5f, 1}, {0, -14}, kItemBack, {0.5f, 1});
  auto* cover = AddImage(item->blackPanel, "", kCover);
  cover->cornerRadius = 6;
  cover->raycastTarget = false;

  Node* price = Place(root.get(), "Price", {0.5f, 0}, {0, 12}, {136, 58}, {0.5f, 0});
  auto* pill = AddImage(price, "", kPill);
  pill->cornerRadius = 29;
  pill->raycastTarget = false;
  Node* gem = Place(price, "Gem", {0, 0.5f}, {10, 0}, {44, 44}, {0, 0.5f});
  AddImage(gem, "UI/diamond")->raycastTarget = false;
  Node* label = Place(price, "needDimonds", {1, 0.5f}, {-14, 0}, {70, 50}, {1, 0.5f});
  item->needDimonds = AddLiteral(label, "00", 38, colors::kGold, engine::TextAnchor::MiddleRight);
  item->needDimonds->bold = true;
  return root;
}

// A rounded, dark pill holding a diamond and the balance.
void AddBalance(Node* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 pivot) {
  // The caller gives anchor and pivot because the pill is used in two ways: centred on a point in
  // the chooser's box, and hung by its left edge in the top bar.
  Node* badge = Place(parent, name, anchor, position, {176, 72}, pivot);
  auto* pill = AddImage(badge, "", kPill);
  pill->cornerRadius = 36;
  pill->raycastTarget = false;
  Node* gem = Place(badge, "Gem", {0, 0.5f}, {12, 0}, {56, 56}, {0, 0.5f});
  AddImage(gem, "UI/diamond")->raycastTarget = false;
  Node* count = Place(badge, "Count", {0, 0.5f}, {78, 0}, {84, 60}, {0, 0.5f});
  auto* text = AddLiteral(count, "0", 42, colors::kGold, engine::TextAnchor::MiddleLeft);
  text->bold = true;
  badge->AddComponent<DiamondCount>()->label = text;
}

// Null for an id outside 0 to 7, and also while the slot holds no texture yet, so callers must
// test the result.
engine::TexturePtr ChosenBack() {
  int id = DbManager::MyDb.CardBackPatternId;
  return id >= 0 && id < 8 ? ResManager::CardBackPatternTexture[static_cast<size_t>(id)] : nullptr;
}
}  // namespace

void RegisterCosmeticTemplates() { engine::Resources::RegisterTemplate("UI/Card", CardTemplate); }

CardPatternPanel* BuildCardPatternPanel(Node* overlay) {
  Modal modal = AddModal(overlay, "CardPatternPanel", {980, 1330}, {0, 0}, 48);
  modal.panel->AddComponent<engine::WarmAhead>();  // a tap from the table
  Node* panel = modal.panel;
  Node* box = modal.box;
  auto* chooser = panel->AddComponent<CardPatternPanel>();

  Node* title = Place(box, "Title", {0.5f, 1}, {0, -36}, {900, 100}, {0.5f, 1});
  AddText(title, TextKeys::ChooseCardBack, 64, colors::kGold)->bold = true;

  // The pattern in use, framed in gold, beside the balance that unlocks more.
  Node* chosenFrame = Place(box, "Chosen", {0.5f, 1}, {-110, -156}, {168, 232}, {0.5f, 1});
  AddImage(chosenFrame, "", colors::kGold)->cornerRadius = 14;
  Node* chosen = Stretch(chosenFrame, "choosedRi", 7, 7, 7, 7);
  chooser->choosedRi = AddRaw(chosen, "");
  chooser->choosedRi->raycastTarget = false;
  AddBalance(box, "Balance", {0.5f, 1}, {150, -236}, {0.5f, 0.5f});

  Node* content = Place(box, "Content", {0.5f, 1}, {0, -420}, {884, 688}, {0.5f, 1});
  auto* grid = content->AddComponent<engine::LayoutGroup>();
  grid->axis = engine::LayoutGroup::Axis::Grid;
  grid->columns = 4;
  // Four columns fill the content exactly: 4 x 200 + 3 x 28 = 884. Two rows take 2 x 330 + 28 =
  // 688, its height, so there is room for eight backs.
  grid->cellSize = kItemSize;
  grid->spacing = 28;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  chooser->content = content;

  MyButton* close = AddButton(box, "Close", {0.5f, 0}, {0, 90}, {380, 120}, TextKeys::Close, colors::kMuted, 46);
  close->onClick.AddListener([chooser] { chooser->ShowPanel(false); });
  return chooser;
}

AvatarPanel* BuildAvatarPanel(Node* overlay) {
  // The editor's controls come with the editor; the object is here from the
  // start because it paints every photo of the game.
  Node* panel = Stretch(overlay, "AvatarPanel");
  // BuildAvatarEditor later looks up this node and its "Preview" child by name, so both names must
  // be kept.
  AddHiddenGroup(panel);
  Node* preview = Place(panel, "Preview", {0.5f, 0.5f}, {0, 300}, {320, 320});
  AddImage(preview, "", colors::kGold)->cornerRadius = 160;
  Node* photo = engine::Resources::Instantiate(engine::Resources::LoadTemplate("Photo"), preview);
  GMethod::FitRoundPhoto(photo, 10);
  auto* avatar = panel->AddComponent<AvatarPanel>();
  avatar->photo = photo;
  // The hair is the photo's third child, so the template's order of children matters. With fewer
  // children hairUI is left as it was.
  if (photo && photo->ChildCount() > 2) avatar->hairUI = photo->Child(2)->GetComponent<engine::Image>();
  return avatar;
}

void BuildTopBarCosmetics(GameScene& scene, CardPatternPanel* chooser) {
  Node* bar = scene.table.topBar;
  // Without a top bar nothing below is connected either, including the redraw of the table's
  // backs.
  if (!bar) return;
  Node* open = Place(bar, "CardBacks", {0, 0.5f}, {16, 0}, {262, 72}, {0, 0.5f});
  auto* pill = AddImage(open, "UI/button", kPill);
  pill->cornerRadius = 36;
  auto* button = open->AddComponent<MyButton>();
  button->targetGraphic = pill;
  Node* icon = Place(open, "Back", {0, 0.5f}, {14, 0}, {40, 56}, {0, 0.5f});
  auto* back = AddRaw(icon, "p1/0");
  back->raycastTarget = false;
  Node* label = Place(open, "Label", {0, 0.5f}, {62, 0}, {190, 60}, {0, 0.5f});
  MyText* caption = AddText(label, TextKeys::CardBacks, 38, colors::kCream, engine::TextAnchor::MiddleLeft);
  caption->bold = true;
  button->highlightText.push_back(caption);
  button->onClick.AddListener([chooser] { chooser->ShowPanel(true); });
  AddBalance(bar, "Diamonds", {0, 0.5f}, {288, 0}, {0, 0.5f});

  // The chosen back shows on the table as soon as it is chosen, and again
  // once the textures have arrived after start-up.
  Main* main = scene.table.main;
  // With no texture to show, the icon keeps the picture it has, but the table is still told. Main
  // is used untested here and must exist.
  auto redraw = [main, back] {
    if (engine::TexturePtr texture = ChosenBack()) back->texture = texture;
    main->CardBackPatternSet();
  };
  // The id passed along is ignored, as ChosenBack reads it from the saved data. The new id must
  // therefore be stored there before this event is raised.
  chooser->chosen.Add([redraw](int) { redraw(); });
  ResManager::ATexturesLoaded.Add(redraw);
}

void FrameTablePhotos(GameScene& scene) {
  Main* main = scene.table.main;
  for (size_t i = 0; i < 3; ++i) {
    Node* photo = main->playersPhoto[i];
    // A seat with no photo, or a photo not yet in a parent, is skipped; the gold goes on the
    // parent's disc behind the photo.
    if (!photo || !photo->Parent()) continue;
    if (auto* disc = photo->Parent()->GetComponent<engine::Image>()) disc->color = colors::kGold;
    GMethod::FitRoundPhoto(photo, 6);
  }
  // Photos painted before the hair styles had loaded are painted again.
  ResManager::ATexturesLoaded.Add([main] {
    // A negative HairId leaves that seat's photo alone. The photos are read from Main when the
    // event comes, not when the handler is added.
    for (size_t i = 0; i < 3; ++i)
      if (DbManager::MyDb.HairId[i] >= 0) GAction::ACreatePlayerPhoto(main->playersPhoto[i], static_cast<int>(i));
  });
}

}  // namespace scene

#include "scene/OptionsPanel.h"

#include "hubs/DbManager.h"
#include "hubs/TextKeys.h"
#include "language/MirroredRow.h"
#include "language/MyToggle.h"
#include "language/NightModeSwitch.h"
#include "language/YyListPanel.h"
#include "platform/engine/Resources.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "scene/PlayPanels.h"
#include "scene/SceneKit.h"
#include "scene/SettingsRows.h"
#include "shell/OptionPanel.h"
#include "table/Main.h"

namespace scene {
namespace {
using engine::Node;

engine::Task<> ShowNameNextFrame(engine::Text* label) {
  engine::NodeRef alive(label->node());
  co_await engine::NextFrame();
  if (alive) label->text = DbManager::MyDb.PlayerName[0];
}

std::unique_ptr<Node> LanguageEntry() {
  auto root = std::make_unique<Node>("YyText");
  root->Rect().SetFixed({0.5f, 1}, {0, 0}, {680, 104});
  auto* image = AddImage(root.get(), "UI/button", engine::Color::FromBytes(255, 255, 255, 30));
  image->cornerRadius = 26;
  root->AddComponent<engine::Button>()->targetGraphic = image;
  AddLiteral(Stretch(root.get(), "Text", 20, 6, 20, 6), "", 44, colors::kCream);
  return root;
}

// "Night mode" and a switch: a track, its gold fill while on, a knob that
// moves to the right end.
void AddNightModeRow(Node* box) {
  Node* row = Place(box, "NightMode", {0.5f, 1}, {0, -596}, {740, 92}, {0.5f, 1});
  row->AddComponent<MirroredRow>();
  AddText(Place(row, "Label", {0, 0.5f}, {0, 0}, {480, 80}, {0, 0.5f}), TextKeys::NightMode, 40, colors::kCream,
          engine::TextAnchor::MiddleLeft);
  Node* track = Place(row, "Switch", {1, 0.5f}, {-10, 0}, {150, 76}, {1, 0.5f});
  auto* trackImage = AddImage(track, "UI/button", colors::kMuted);
  trackImage->cornerRadius = 38;
  auto* fill = AddImage(Stretch(track, "On"), "UI/button", colors::kGold);
  fill->cornerRadius = 38;
  fill->raycastTarget = false;
  fill->color.a = 0;
  Node* knob = Place(track, "Knob", {0, 0.5f}, {8, 0}, {60, 60}, {0, 0.5f});
  AddImage(knob, "UI/circle", engine::Color::White())->raycastTarget = false;
  auto* toggle = track->AddComponent<MyToggle>();
  toggle->targetGraphic = trackImage;
  toggle->graphic = fill;
  toggle->m_Label = TextKeys::NightMode;
  toggle->m_TogBG = trackImage;
  auto* nightSwitch = track->AddComponent<NightModeSwitch>();
  nightSwitch->toggle = toggle;
  nightSwitch->knob = knob;
  nightSwitch->knobTravel = 150 - 60 - 2 * 8;
}

YyListPanel* BuildLanguageList(Node* overlay) {
  engine::Resources::RegisterTemplate("UI/YyText", LanguageEntry);
  Modal modal = AddModal(overlay, "YyListPanel", {800, 1500});
  Node* box = modal.box;
  auto* list = modal.panel->AddComponent<YyListPanel>();
  AddText(Place(box, "Title", {0.5f, 1}, {0, -30}, {700, 90}, {0.5f, 1}), "语言", 54, colors::kGold)->bold = true;
  Node* view = Place(box, "View", {0.5f, 1}, {0, -140}, {720, 1160}, {0.5f, 1});
  AddImage(view, "", {0, 0, 0, 0});
  view->AddComponent<engine::Mask>();
  Node* content = Place(view, "Content", {0.5f, 1}, {0, 0}, {720, 1160}, {0.5f, 1});
  auto* layout = content->AddComponent<engine::LayoutGroup>();
  layout->axis = engine::LayoutGroup::Axis::Vertical;
  layout->spacing = 10;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  layout->fitContent = true;
  view->AddComponent<engine::ScrollRect>()->content = content;
  list->listContent = content;
  AddButton(box, "Close", {0.5f, 0}, {0, 90}, {360, 116}, "关闭", colors::kMuted, 44)
      ->onClick.AddListener([list] { list->ShowYyListPanel(false); });
  return list;
}
}  // namespace

void BuildOptionsPanels(GameScene& s) {
  YyListPanel* languages = BuildLanguageList(s.overlay);

  Modal modal = AddModal(s.overlay, "OptionPanel", {880, 1530});
  modal.panel->AddComponent<engine::WarmAhead>();  // a tap from the table
  Node* box = modal.box;
  Node* panelNode = modal.panel;
  engine::PanelGroup* group = modal.group;
  // The list opens over the settings: it must be drawn after them.
  languages->node()->SetSiblingIndex(panelNode->SiblingIndex());
  AddText(Place(box, "Title", {0.5f, 1}, {0, -30}, {760, 90}, {0.5f, 1}), "设置", 56, colors::kGold)->bold = true;

  AddText(Place(box, "NameLabel", {0, 1}, {60, -136}, {740, 56}, {0, 1}), "玩家名字", 38, colors::kCream,
          engine::TextAnchor::MiddleLeft);
  Node* field = Place(box, "Name", {0.5f, 1}, {0, -196}, {740, 110}, {0.5f, 1});
  AddImage(field, "UI/button", engine::Color::FromBytes(255, 255, 255, 235))->cornerRadius = 24;
  auto* input = field->AddComponent<engine::InputField>();
  input->textComponent = AddLiteral(Stretch(field, "Text", 28, 8, 28, 8), "", 46, colors::kInk,
                                    engine::TextAnchor::MiddleLeft);
  input->textComponent->bestFit = false;

  Node* diamonds = Place(box, "Diamonds", {0.5f, 1}, {0, -326}, {740, 110}, {0.5f, 1});
  AddImage(Place(diamonds, "Gem", {0, 0.5f}, {20, 0}, {90, 90}, {0, 0.5f}), "UI/diamond")->raycastTarget = false;
  AddText(Place(diamonds, "Label", {0, 0.5f}, {130, 0}, {400, 80}, {0, 0.5f}), "钻石", 40, colors::kCream,
          engine::TextAnchor::MiddleLeft);
  auto* count = AddLiteral(Place(diamonds, "Count", {1, 0.5f}, {-20, 0}, {200, 80}, {1, 0.5f}), "0", 52,
                           colors::kGold, engine::TextAnchor::MiddleRight);
  count->bold = true;
  diamonds->AddComponent<MirroredRow>();

  auto* options = panelNode->AddComponent<OptionPanel>();
  options->playerNameIf = input;
  options->diamondText = count;
  // The table shows the new name at once: read after the panel has stored
  // it (its own handler is added later, at its creation step).
  engine::Text* tableName = s.table.seats[0].name;
  input->onEndEdit.Add([tableName](const std::string&) { engine::Spawn(ShowNameNextFrame(tableName)); });

  AddButton(box, "Language", {0.5f, 1}, {0, -516}, {560, 120}, "语言", engine::Color::FromBytes(70, 110, 200), 46)
      ->onClick.AddListener([languages] { languages->ShowYyListPanel(true); });
  AddNightModeRow(box);
  AddButton(box, "Close", {0.5f, 0}, {0, 86}, {360, 116}, "关闭", colors::kMuted, 44)
      ->onClick.AddListener([options] { options->ShowPanel(false); });


  s.closers->push_back({group, [options] { options->ShowPanel(false); }});
  s.closers->push_back({languages->node()->GetComponent<engine::PanelGroup>(), [languages] { languages->ShowYyListPanel(false); }});
  // Every further setting is a row of this list (the panels its rows open
  // close before the settings do).
  SettingsRows rows = AddSettingsRows(box, 700, 780);
  AddPlayRows(s, rows);
  MyButton* open = AddButton(s.table.topBar, "Settings", {1, 0.5f}, {-106, -6}, {196, 80}, "设置",
                             engine::Color::FromBytes(255, 255, 255, 60), 34);
  open->onClick.AddListener([options, languages] {
    options->ShowPanel(true);
    // The language list, one tap away, names every language in its own
    // script: its faces open and its pictures are baked while the settings
    // are read. Not before: ahead of time they would sit in memory for the
    // whole of an idle game.
    engine::Text::WarmEveryScript();
    if (!languages->node()->GetComponent<engine::WarmAhead>()) languages->node()->AddComponent<engine::WarmAhead>();
  });
}

}  // namespace scene

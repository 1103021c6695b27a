#include "scene/GameScene.h"

#include "assets/generate/Content.h"
#include "hubs/ComLevel.h"
#include "hubs/DbManager.h"
#include "hubs/ResManager.h"
#include "hubs/SoundManager.h"
#include "language/ThemeManager.h"
#include "language/YyManager.h"
#include "opponents/ComPlay.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "profile/ProfileNotice.h"
#include "profile/Statistics.h"
#include "shell/PlaySettings.h"
#include "profile/WinLosePanel.h"
#include "scene/AdPanels.h"
#include "scene/CaptionLine.h"
#include "scene/ControlStates.h"
#include "scene/KeyboardControls.h"
#include "scene/OptionsPanel.h"
#include "scene/PlayPanels.h"
#include "scene/ResultPanels.h"
#include "scene/RulesPanel.h"
#include "scene/SceneKit.h"
#include "scene/Templates.h"
#include "scene/TurnIndicator.h"
#include "shell/AppLifecycle.h"
#include "shell/ButtonGroup.h"
#include "shell/MsgBox.h"
#include "shell/SafeAreaSet.h"
#include "shell/StatusBar.h"
#include "table/BoomListPanel.h"
#include "table/Main.h"
#include "table/RoundHistory.h"
#include "table/StatementList.h"

namespace scene {
namespace {
using engine::Node;
using engine::Vec2;

StatementList* BuildChooser(Node* overlay) {
  Modal modal = AddModal(overlay, "StatementChooser", {1000, 1000});
  Node* box = modal.box;
  auto* chooser = modal.panel->AddComponent<StatementList>();
  chooser->statementListCg = modal.group;
  Node* title = Place(box, "Title", {0.5f, 1}, {0, -30}, {900, 90}, {0.5f, 1});
  AddText(title, "选择宣称的点数", 50, colors::kGold)->bold = true;
  Node* content = Place(box, "Content", {0.5f, 1}, {0, -140}, {940, 820}, {0.5f, 1});
  auto* grid = content->AddComponent<engine::LayoutGroup>();
  grid->axis = engine::LayoutGroup::Axis::Grid;
  grid->columns = 5;
  grid->cellSize = {160, 224};
  grid->spacing = 22;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  for (int rank = 0; rank < 13; ++rank) {
    Node* b = Place(content, "Rank" + std::to_string(rank), {0, 1}, {0, 0}, {160, 224});
    auto* button = b->AddComponent<MyButton>();
    Node* face = Stretch(b, "Face");
    auto* raw = AddRaw(face, "");
    button->targetGraphic = raw;
    face->AddComponent<engine::Shadow>()->effectDistance = {3, -5};
  }
  chooser->statementContent = content;
  // Back to the hand: the play waits for a rank, so nothing has been laid.
  MyButton* back = AddButton(box, "Back", {0.5f, 0}, {0, 70}, {360, 110}, "返回", colors::kMuted, 44);
  (void)back;
  // A tap on the veil outside the box goes back too, except over the
  // table's controls: a quick second tap on Play must not close the chooser
  // it has just opened.
  Node* outside = Stretch(modal.panel, "Outside", 0, 220, 0, 0);
  AddImage(outside, "", {0, 0, 0, 0});
  outside->AddComponent<MyButton>();
  outside->SetSiblingIndex(box->SiblingIndex());
  return chooser;
}

BoomListPanel* BuildBoomDisplay(Node* overlay) {
  Node* panel = Stretch(overlay, "BoomPanel");
  AddHiddenGroup(panel);
  // Solid, so the declared card does not show through; standing on the
  // caption line (up to 793 above the bottom), which names whose cards go
  // and is drawn above the panels.
  Node* box = Place(panel, "Box", {0.5f, 0}, {0, 805}, {720, 760}, {0.5f, 0});
  AddImage(box, "UI/panel", engine::Color::FromBytes(20, 28, 36, 255))->cornerRadius = 40;
  Node* list = Place(box, "BoomList", {0.5f, 1}, {0, -40}, {640, 520}, {0.5f, 1});
  auto* layout = list->AddComponent<engine::LayoutGroup>();
  layout->axis = engine::LayoutGroup::Axis::Vertical;
  layout->spacing = 24;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  Node* trash = Place(box, "Trash", {0.5f, 0}, {0, 90}, {128, 128});
  AddImage(trash, "UI/trash", colors::kCream)->raycastTarget = false;
  auto* boom = panel->AddComponent<BoomListPanel>();
  boom->boomList = list;
  boom->trashIcon = trash;
  return boom;
}

MsgBox* BuildMessageBox(Node* overlay) {
  // Low over the human's own side of the table, clear of the declared card.
  Node* box = Place(overlay, "MsgBox", {0.5f, 0}, {0, 760}, {920, 110});
  auto* group = box->AddComponent<engine::PanelGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  AddImage(box, "UI/panel", engine::Color::FromBytes(16, 16, 20, 230))->cornerRadius = 40;
  Node* label = Stretch(box, "Text", 30, 10, 30, 10);
  auto* msg = box->AddComponent<MsgBox>();
  msg->msgText = AddLiteral(label, "", 42, engine::Color::White());
  return msg;
}

WinLosePanel* BuildWinLose(Node* overlay) {
  Modal modal = AddModal(overlay, "WinLosePanel", {820, 700});
  Node* box = modal.box;
  auto* panel = modal.panel->AddComponent<WinLosePanel>();
  Node* title = Place(box, "Title", {0.5f, 1}, {0, -70}, {760, 120}, {0.5f, 1});
  panel->titleText = AddText(title, "你赢了", 80, colors::kGold);
  panel->titleText->bold = true;
  Node* diamond = Place(box, "Diamond", {0.5f, 0.5f}, {0, 20}, {420, 180});
  Node* gem = Place(diamond, "Gem", {0.5f, 1}, {0, 0}, {120, 120}, {0.5f, 1});
  AddImage(gem, "UI/diamond")->raycastTarget = false;
  AddText(Place(diamond, "Label", {0.5f, 0}, {0, 0}, {420, 56}, {0.5f, 0}), "获得一颗钻石", 38, colors::kCream);
  panel->diamondObj = diamond;
  MyButton* ok = AddButton(box, "Ok", {0.5f, 0}, {0, 110}, {380, 120}, "确定", colors::kPlay);
  ok->onClick.AddListener([panel] { panel->ShowPanel(false); });
  return panel;
}

CaptionLine* BuildCaptionLine(Node* table) {
  // Between the human's seat (up to 710) and the cards it lays (from 805),
  // all standing on the bottom edge: the band stays clear of the declared
  // card however short the safe area leaves the table.
  Node* band = Place(table, "Caption", {0.5f, 0}, {0, 755}, {1060, 76});
  AddHiddenGroup(band);
  AddImage(band, "UI/panel", engine::Color::FromBytes(0, 0, 0, 110))->cornerRadius = 24;
  auto* caption = band->AddComponent<CaptionLine>();
  caption->label = AddLiteral(Stretch(band, "Text", 20, 2, 20, 2), "", 34, colors::kCream);
  return caption;
}

ComPlay* AttachSeat(const SeatRefs& seat, int comid) {
  auto* com = seat.root->AddComponent<ComPlay>();
  com->comid = comid;
  com->listContent = seat.laid;
  com->remainingCardsText = seat.remaining;
  com->cardBackImage = seat.cardBack->node();
  return com;
}
}  // namespace

GameScene BuildGameScene(engine::Engine& engine, const SceneOptions& options) {
  // The profile's key is derived meanwhile, for the load at the scene's start.
  DbManager::PrepareKey();
  static bool contentMade = false;
  if (options.generateContent && !contentMade) {
    GenerateContent({.cacheFile = ArtCacheFile()});
    contentMade = true;
  }
  RegisterTemplates();

  GameScene s;
  Node* canvas = &engine.Root();
  // Managers first: their creation steps load the profile and the shared
  // templates before anything reads them.
  Node* managers = canvas->AddChild("Managers");
  managers->AddComponent<DbManager>();
  managers->AddComponent<StatsKeeper>();
  managers->AddComponent<RoundHistory>();
  managers->AddComponent<SoundManager>();
  // The deck's colours are redrawn in place, so every card on show changes
  // at once; the faces are drawn once per process, and so is each switch.
  static bool fourColourDrawn = false;
  PlaySettings::AFourColourDeck = [](bool fourColour) {
    if (!contentMade || fourColour == fourColourDrawn) return;
    RedrawCardFaces({.fourColourSuits = fourColour,
                     .cacheFile = ArtCacheFile(fourColour ? "faces-four-colour.cache" : "faces.cache")});
    fourColourDrawn = fourColour;
  };
  managers->AddComponent<PlaySettings>();
  managers->AddComponent<ResManager>();
  managers->AddComponent<YyManager>();
  managers->AddComponent<ThemeManager>();
  managers->AddComponent<StatusBar>();
  managers->AddComponent<AppLifecycle>();

  // The table and the panels over it sit inside the safe area, clear of the
  // status bar and the cut-out; the banner panel within it is the content
  // lifted above the advert banner. The banner itself hangs from the canvas.
  Node* safeArea = Stretch(canvas, "SafeArea");
  s.safeArea = safeArea->AddComponent<SafeAreaSet>();
  s.safeArea->maxPanel = canvas;
  Node* content = Stretch(safeArea, "BannerPanel");

  s.table = BuildTablePanel(content);
  Main* main = s.table.main;
  for (size_t i = 0; i < 3; ++i) {
    Node* photo = engine::Resources::Instantiate(engine::Resources::LoadTemplate("Photo"), s.table.seats[i].photoHolder);
    main->playersPhoto[i] = photo;
  }
  // The computer seats start after the table controller (tree order), so
  // they rebuild their hand models from the dealt hands.
  s.comPlay1 = AttachSeat(s.table.seats[1], 1);
  s.comPlay2 = AttachSeat(s.table.seats[2], 2);
  main->comPlay1 = s.comPlay1;
  main->comPlay2 = s.comPlay2;

  s.buttonGroup = s.table.root->AddComponent<ButtonGroup>();
  s.buttonGroup->startPanel = s.table.startPanel->GetComponent<engine::PanelGroup>();
  s.buttonGroup->group2 = s.table.controls->GetComponent<engine::PanelGroup>();

  s.overlay = Stretch(content, "Overlay");
  // The top bar's buttons stay usable while the table's gate is shut (the
  // computer seats' turns); the panels they open are drawn above it.
  s.table.topBar->SetParent(s.overlay, true);
  s.cover = Stretch(s.overlay, "DisableCover");
  AddImage(s.cover, "", engine::Color::FromBytes(0, 0, 0, 90));
  s.cover->SetActive(false);
  main->disableButtonGroup = s.cover;
  s.chooser = BuildChooser(s.overlay);
  main->statementList = s.chooser;
  s.boom = BuildBoomDisplay(s.overlay);
  main->boomListPanel = s.boom;
  // Above the table and the discard display, under the panels that open.
  s.caption = BuildCaptionLine(s.overlay);
  s.winLose = BuildWinLose(s.overlay);
  main->winLosePanel = s.winLose;
  s.closers->push_back({s.winLose->node()->GetComponent<engine::PanelGroup>(), [w = s.winLose] { w->ShowPanel(false); }});
  BuildResultPanels(s);
  BuildOptionsPanels(s);
  BuildRulesPanel(s);
  BuildAdPanels(s);
  BuildHistoryPanel(s);
  s.msgBox = BuildMessageBox(s.overlay);
  // The top bar's labels stay on one line and shrink to fit: a word broken
  // over two lines of half size is harder to read than one smaller line.
  std::vector<engine::Text*> barLabels;
  s.table.topBar->GetComponentsInChildren(barLabels);
  for (engine::Text* label : barLabels) label->wrap = false;

  ButtonGroup* buttons = s.buttonGroup;
  main->showGameControls = [buttons] { buttons->StartButton(); };
  s.table.startButton->onClick.AddListener([buttons, main] {
    if (main->GameInProgress()) return;
    buttons->StartButton();
    engine::Spawn(main->StartButton());
  });
  auto cancelChoice = [main] { main->CancelRankChoice(); };
  s.chooser->node()->Find("Box/Back")->GetComponent<MyButton>()->onClick.AddListener(cancelChoice);
  s.chooser->node()->Find("Outside")->GetComponent<MyButton>()->onClick.AddListener(cancelChoice);
  s.closers->push_back({s.chooser->statementListCg, cancelChoice});
  s.table.playButton->onClick.AddListener([main] { main->Chupai(); });
  s.table.cancelButton->onClick.AddListener([main] { main->QxChupai(); });
  s.table.checkButton->onClick.AddListener([main] { engine::Spawn(main->CheckButtonClick()); });
  InstallKeyboardControls(s);

  auto* states = s.table.root->AddComponent<ControlStates>();
  states->table = main;
  states->play = s.table.playButton;
  states->cancel = s.table.cancelButton;
  states->check = s.table.checkButton;
  states->hand = s.table.hand;
  states->humanCount = s.table.humanCount;

  auto* turn = s.table.root->AddComponent<TurnIndicator>();
  turn->table = main;
  for (size_t i = 0; i < 3; ++i) {
    Node* seat = s.table.seats[i].root;
    Node* glow = s.table.root->AddChild("Glow" + std::to_string(i));
    glow->Rect() = seat->Rect();
    glow->Rect().sizeDelta = seat->Rect().sizeDelta + Vec2{14, 14};
    glow->Rect().anchoredPosition = seat->Rect().anchoredPosition + (seat->Rect().pivot - Vec2{0.5f, 0.5f}) * Vec2{14, 14};
    auto* rim = AddImage(glow, "UI/panel", colors::kGold);
    rim->cornerRadius = 34;
    rim->raycastTarget = false;
    glow->SetSiblingIndex(seat->SiblingIndex());
    glow->SetActive(false);
    turn->glows[i] = glow;
  }
  Node* hint = Place(s.table.root, "YourTurn", {1, 0}, {-200, 635}, {340, 76});
  AddImage(hint, "UI/button", engine::Color::FromBytes(0, 0, 0, 120))->cornerRadius = 32;
  AddText(Stretch(hint, "Label", 10, 4, 10, 4), "你的回合", 36, colors::kGold);
  AddHiddenGroup(hint);
  turn->yourTurn = hint;
  return s;
}

}  // namespace scene

#include "hubs/HubReset.h"
#include "platform/ui/EventSystem.h"

namespace scene {
void ResetStatics() {
  ads::Sdk::DropMainThreadActions();
  hubs::ResetAll();
  engine::Resources::ResetPrototypes();
  engine::EventSystem::UnhandledKey().Clear();
  engine::Lifecycle::Reset();
}
}  // namespace scene

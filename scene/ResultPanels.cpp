#include "scene/ResultPanels.h"

#include <algorithm>
#include <string>

#include "cosmetics/AvatarPanel.h"
#include "cosmetics/CardPatternPanel.h"
#include "hubs/TextKeys.h"
#include "profile/EndPanel.h"
#include "profile/WinLosePanel.h"
#include "scene/AvatarEditor.h"
#include "scene/CosmeticPanels.h"
#include "scene/SceneKit.h"
#include "shell/ButtonGroup.h"

namespace scene {
namespace {
using engine::Node;
using engine::Vec2;

constexpr Vec2 kEntrySize{880, 236};
constexpr float kHolder = 184;

// One seat's row; its children are read by position: photo holder, name,
// card back, score.
Node* BuildSeatEntry(Node* box, int seat) {
  Node* entry = Place(box, "Seat" + std::to_string(seat), {0.5f, 1}, {0, -196 - seat * (kEntrySize.y + 22)},
                      kEntrySize, {0.5f, 1});
  // The winner's row is marked when the panel shows (EndPanel).
  auto* row = AddImage(entry, "UI/panel", engine::Color::FromBytes(255, 255, 255, 22));
  row->cornerRadius = 34;
  row->raycastTarget = false;

  Node* holder = Place(entry, "Photo", {0, 0.5f}, {26, 0}, {kHolder, kHolder}, {0, 0.5f});
  AddImage(holder, "", colors::kGold)->cornerRadius = kHolder / 2;

  Node* name = Place(entry, "Name", {0, 1}, {238, -34}, {420, 68}, {0, 1});
  MyText* nameText = AddLiteral(name, "", 46, colors::kCream, engine::TextAnchor::MiddleLeft);
  nameText->bold = true;

  Node* back = Place(entry, "CardBack", {1, 0.5f}, {-30, 0}, {124, 174}, {1, 0.5f});
  AddRaw(back, "p1/0")->raycastTarget = false;
  back->AddComponent<engine::Shadow>()->effectDistance = {4, -7};

  Node* score = Place(entry, "Score", {0, 0}, {238, 34}, {440, 84}, {0, 0});
  MyText* scoreText = AddLiteral(score, "", 60, colors::kGold, engine::TextAnchor::MiddleLeft);
  scoreText->bold = true;
  return entry;
}

EndPanel* BuildEndPanel(GameScene& scene) {
  Modal modal = AddModal(scene.overlay, "EndPanel", {960, 1190}, {0, 30}, 48);
  Node* panel = modal.panel;
  Node* box = modal.box;
  // Under the win/lose panel, which opens a frame after this one and must
  // stay readable over it.
  if (scene.winLose) panel->SetSiblingIndex(scene.winLose->node()->SiblingIndex());
  // Tall enough for the scripts whose lines stand higher (Arabic, Thai).
  Node* title = Place(box, "Title", {0.5f, 1}, {0, -14}, {880, 100}, {0.5f, 1});
  AddText(title, TextKeys::RoundOver, 62, colors::kGold)->bold = true;
  Node* headline = Place(box, "Headline", {0.5f, 1}, {0, -112}, {880, 72}, {0.5f, 1});
  MyText* headlineText = AddLiteral(headline, "", 42, colors::kCream);
  Node* rule = Place(box, "Rule", {0.5f, 1}, {0, -186}, {560, 4}, {0.5f, 1});
  AddImage(rule, "", engine::Color::FromBytes(244, 196, 48, 120))->raycastTarget = false;

  auto* endPanel = panel->AddComponent<EndPanel>();
  for (int seat = 0; seat < 3; ++seat) endPanel->playersTransform[static_cast<size_t>(seat)] = BuildSeatEntry(box, seat);
  endPanel->headlineText = headlineText;

  // Named as every close control is, so the automatic player finds it.
  MyButton* next = AddButton(box, "Close", {0.5f, 0}, {0, 110}, {420, 130}, TextKeys::Continue, colors::kPlay, 54);
  ButtonGroup* buttons = scene.buttonGroup;
  auto close = [endPanel, buttons] {
    endPanel->ClosePanel();
    if (buttons) buttons->RestoreButtonState();
  };
  next->onClick.AddListener(close);
  // Escape closes the topmost panel first, and the win/lose panel lies above.
  auto& closers = *scene.closers;
  auto above = std::find_if(closers.begin(), closers.end(), [&scene](const GameScene::Closer& c) {
    return scene.winLose && c.group == scene.winLose->node()->GetComponent<engine::PanelGroup>();
  });
  closers.insert(above, {panel->GetComponent<engine::PanelGroup>(), close});
  return endPanel;
}
}  // namespace

void BuildResultPanels(GameScene& scene) {
  RegisterCosmeticTemplates();
  BuildEndPanel(scene);
  CardPatternPanel* chooser = BuildCardPatternPanel(scene.overlay);
  BuildAvatarPanel(scene.overlay);
  scene.closers->push_back({chooser->node()->GetComponent<engine::PanelGroup>(), [chooser] { chooser->ShowPanel(false); }});
  BuildTopBarCosmetics(scene, chooser);
  FrameTablePhotos(scene);
  BuildAvatarEditor(scene);
}

}  // namespace scene

#pragma once
// The whole scene of the game, authored in code: the managers, the table
// panel and the panels that open over it. Content and templates must be
// registered first (BuildGameScene does both when asked).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "scene/TablePanel.h"

class BoomListPanel;
class StatementList;
class WinLosePanel;
class ComPlay;
class ButtonGroup;
class MsgBox;
class SafeAreaSet;

namespace scene {

class CaptionLine;

struct GameScene {
  // Holds Table and Overlay (SafeArea/BannerPanel/...), clear of the
  // status bar, the cut-out and the banner.
  SafeAreaSet* safeArea = nullptr;
  TableRefs table;
  ButtonGroup* buttonGroup = nullptr;
  StatementList* chooser = nullptr;
  BoomListPanel* boom = nullptr;
  MsgBox* msgBox = nullptr;
  CaptionLine* caption = nullptr;  // what just happened at the table
  WinLosePanel* winLose = nullptr;
  ComPlay* comPlay1 = nullptr;
  ComPlay* comPlay2 = nullptr;
  engine::Node* cover = nullptr;
  engine::Node* overlay = nullptr;  // panels above the table
  engine::Node* ads = nullptr;      // on the canvas: the banner and the full-screen adverts
  // Panels that Escape closes, the last shown first.
  struct Closer {
    engine::PanelGroup* group;
    std::function<void()> close;
  };
  std::shared_ptr<std::vector<Closer>> closers = std::make_shared<std::vector<Closer>>();
  // The round's history answers its keys first; true when it took the key.
  std::function<bool(const std::string&)> historyKeys;
};

struct SceneOptions {
  bool generateContent = true;  // draw the art and sounds (once per process)
};

// Builds the scene under the engine's canvas; call engine.StartScene() next.
GameScene BuildGameScene(engine::Engine& engine, const SceneOptions& options = {});

}  // namespace scene

namespace scene {
// Every static hub back to its first state, so one process can build the
// scene again (tests, the soak).
void ResetStatics();
}  // namespace scene

#pragma once
// The whole game scene on the headless back end, with its own data folder,
// and the rules button and panels at hand.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "hubs/GSave.h"
#include "language/TeachPanelObj.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "scene/GameScene.h"
#include "table/MyButton.h"
#include "tests/support/TestScene.h"

struct RulesScene {
  std::filesystem::path dataDir;
  std::unique_ptr<TestEngine> world;
  scene::GameScene scene;

  RulesScene() {
    static int counter = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("bt-rules-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dataDir);
    engine::Paths::SetDataDirOverride(dataDir.string());
    engine::Prefs::Reload();
    scene::ResetStatics();
    world = std::make_unique<TestEngine>();
    scene = scene::BuildGameScene(world->engine);
    world->engine.StartScene();
  }
  ~RulesScene() {
    world.reset();
    scene::ResetStatics();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    engine::Paths::SetDataDirOverride("");
  }

  engine::Node* Layer() const { return scene.overlay->Find("TeachPanel"); }
  MyButton* RulesButton() const { return scene.table.topBar->Find("Rules")->GetComponent<MyButton>(); }
  // Presses the rules button in language `id` and lets the panel settle.
  TeachPanelObj* Open(int id, int frames = 1) {
    GSave::YyID = id;
    RulesButton()->Press();
    TeachPanelObj* panel = Layer()->LastChild()->GetComponent<TeachPanelObj>();
    world->Frames(frames);
    return panel;
  }
  // Live panels, bottom first.
  std::vector<engine::Node*> Panels() const {
    std::vector<engine::Node*> out;
    for (int i = 0; i < Layer()->ChildCount(); ++i)
      if (!Layer()->Child(i)->IsDestroyed()) out.push_back(Layer()->Child(i));
    return out;
  }
};

#pragma once
// The whole game scene on the headless back end with its own data
// directory, and handles on the result and cosmetic panels.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cosmetics/AvatarPanel.h"
#include "cosmetics/CardPatternPanel.h"
#include "hubs/DbManager.h"
#include "hubs/ResManager.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/ui/EventSystem.h"
#include "profile/EndPanel.h"
#include "scene/GameScene.h"
#include "table/Main.h"
#include "tests/support/TestScene.h"

// Counts the profile store's saves and reloads from the creation steps on:
// it wakes after the store (tree order) and wraps the store's handler.
class SaveCounter : public engine::ComponentOf<SaveCounter> {
 public:
  int saves = 0;
  int reloads = 0;
  void Awake() override {
    DbManager* db = node()->Root()->Find("Managers")->GetComponent<DbManager>();
    DbManager::ASaveLoadData = [this, db](bool save) {
      ++(save ? saves : reloads);
      db->SaveLoadData(save);
    };
  }
};

struct CosmeticsScene {
  std::filesystem::path dataDir;
  bool ownDir = true;
  std::unique_ptr<TestEngine> world;
  scene::GameScene scene;
  SaveCounter* counter = nullptr;

  // With `reuse` the scene opens the profile a previous scene left there
  // (a restart) and leaves the directory to its first owner.
  explicit CosmeticsScene(uint64_t seed = 7, const std::filesystem::path& reuse = {}) {
    static int made = 0;
    ownDir = reuse.empty();
    dataDir = ownDir ? std::filesystem::temp_directory_path() /
                           ("bt-cos-" + std::to_string(getpid()) + "-" + std::to_string(++made))
                     : reuse;
    std::filesystem::create_directories(dataDir);
    engine::Paths::SetDataDirOverride(dataDir.string());
    engine::Prefs::Reload();
    scene::ResetStatics();
    engine::Random::Seed(seed);
    // Key handlers of earlier scenes outlive them; only this scene's may answer.
    engine::EventSystem::UnhandledKey().Clear();
    world = std::make_unique<TestEngine>();
    scene = scene::BuildGameScene(world->engine);
    counter = world->engine.Root().AddChild("SaveCounter")->AddComponent<SaveCounter>();
  }
  ~CosmeticsScene() {
    world.reset();
    scene::ResetStatics();
    std::error_code ec;
    if (ownDir) std::filesystem::remove_all(dataDir, ec);
    engine::Paths::SetDataDirOverride("");
  }

  void Start() { world->engine.StartScene(); }
  // Until the registry's and the chooser's textures have all arrived.
  void StartLoaded() {
    Start();
    for (int i = 0; i < 120 && !(ResManager::TexturesLoaded() && Chooser()->Loaded()); ++i) Frames(1);
  }
  void Frames(int n) { world->Frames(n); }
  int Saves() const { return counter->saves; }
  int Reloads() const { return counter->reloads; }

  Main& Table() { return *scene.table.main; }
  engine::Node* Overlay(const char* name) { return scene.overlay->Find(name); }
  EndPanel* End() { return Overlay("EndPanel")->GetComponent<EndPanel>(); }
  CardPatternPanel* Chooser() { return Overlay("CardPatternPanel")->GetComponent<CardPatternPanel>(); }
  AvatarPanel* Avatar() { return Overlay("AvatarPanel")->GetComponent<AvatarPanel>(); }
};

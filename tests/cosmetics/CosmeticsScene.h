#pragma once
// The whole game scene (the shared test scene) with handles on the result
// and cosmetic panels, and a count of the profile's saves.
#include <filesystem>
#include <memory>
#include <string>

#include "cosmetics/AvatarPanel.h"
#include "cosmetics/CardPatternPanel.h"
#include "hubs/DbManager.h"
#include "hubs/ResManager.h"
#include "profile/EndPanel.h"
#include "scene/GameScene.h"
#include "table/Main.h"
#include "tests/support/TestGame.h"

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

// The shared test scene, not yet started, with the save counter in it.
struct CosmeticsScene {
  std::unique_ptr<TestGame> game;
  std::filesystem::path dataDir;
  scene::GameScene& scene;
  SaveCounter* counter = nullptr;

  // With `reuse` the scene opens the profile a previous scene left there
  // (a restart) and leaves the directory to its first owner.
  explicit CosmeticsScene(uint64_t seed = 7, const std::filesystem::path& reuse = {})
      : game(MakeGame(seed, reuse)), dataDir(game->DataDir()), scene(game->Scene()) {
    counter = Engine().Root().AddChild("SaveCounter")->AddComponent<SaveCounter>();
  }

  engine::Engine& Engine() { return game->Engine(); }
  void Start() { game->StartScene(); }
  // Until the registry's and the chooser's textures have all arrived.
  void StartLoaded() {
    Start();
    for (int i = 0; i < 120 && !(ResManager::TexturesLoaded() && Chooser()->Loaded()); ++i) Frames(1);
  }
  void Frames(int n) { game->Frames(n); }
  int Saves() const { return counter->saves; }
  int Reloads() const { return counter->reloads; }

  Main& Table() { return *scene.table.main; }
  engine::Node* Overlay(const char* name) { return scene.overlay->Find(name); }
  EndPanel* End() { return Overlay("EndPanel")->GetComponent<EndPanel>(); }
  CardPatternPanel* Chooser() { return Overlay("CardPatternPanel")->GetComponent<CardPatternPanel>(); }
  AvatarPanel* Avatar() { return Overlay("AvatarPanel")->GetComponent<AvatarPanel>(); }

 private:
  static std::unique_ptr<TestGame> MakeGame(uint64_t seed, const std::filesystem::path& reuse) {
    TestGameOptions options;
    options.seed = seed;
    options.dataDir = reuse;
    options.startScene = false;
    return std::make_unique<TestGame>(options);
  }
};

#pragma once
// A whole game scene on the headless back end with its own data directory,
// and the checks that must hold at every frame of a game.
#include <filesystem>
#include <string>

#include "automation/AutoPlayer.h"
#include "scene/GameScene.h"
#include "tests/support/TestScene.h"

struct GameHarness {
  std::filesystem::path dataDir;
  std::unique_ptr<TestEngine> world;
  scene::GameScene scene;
  AutoPlayer* autoPlayer = nullptr;

  explicit GameHarness(uint64_t seed, bool autoplay = true);
  ~GameHarness();
  Main& Table() { return *scene.table.main; }
  // Presses the start control as a person would.
  void Start();
  void Frames(int n) { world->Frames(n); }
  void AdvanceMs(int64_t ms) { world->AdvanceMs(ms); }
  // Runs until the game ends or `maxFrames` pass; checks the invariants at
  // every frame and returns the first failure ("" when none).
  std::string RunGame(int maxFrames);
  // Card conservation and the statement's count (the soak's own checks);
  // "" when they hold.
  static std::string CheckInvariants();
};

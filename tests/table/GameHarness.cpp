#include "tests/table/GameHarness.h"

#include "automation/GameChecks.h"


#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "table/GVar.h"
#include "table/Main.h"
#include "table/MyButton.h"

GameHarness::GameHarness(uint64_t seed, bool autoplay) {
  static int counter = 0;
  dataDir = std::filesystem::temp_directory_path() /
            ("bt-game-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(dataDir);
  engine::Paths::SetDataDirOverride(dataDir.string());
  engine::Prefs::Reload();
  scene::ResetStatics();
  engine::Random::Seed(seed);
  world = std::make_unique<TestEngine>();
  scene = scene::BuildGameScene(world->engine);
  if (autoplay) {
    autoPlayer = scene.overlay->AddComponent<AutoPlayer>();
    autoPlayer->table = scene.table.main;
    autoPlayer->chooser = scene.chooser;
    autoPlayer->seed = seed;
    autoPlayer->thinkMs = 100;
  }
  world->engine.StartScene();
}

GameHarness::~GameHarness() {
  world.reset();
  scene::ResetStatics();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  engine::Paths::SetDataDirOverride("");
}

void GameHarness::Start() { scene.table.startButton->Press(); }

std::string GameHarness::CheckInvariants() { return checks::TableInvariants(); }

std::string GameHarness::RunGame(int maxFrames) {
  for (int f = 0; f < maxFrames; ++f) {
    world->Frames(1);
    if (std::string failure = CheckInvariants(); !failure.empty()) return failure + " (frame " + std::to_string(f) + ")";
    if (GVar::IsEnd) return "";
  }
  return "the game did not end";
}

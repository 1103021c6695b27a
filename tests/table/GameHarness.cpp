#include "tests/table/GameHarness.h"

#include <unistd.h>

#include "automation/GameChecks.h"
#include "hubs/GVar.h"
#include "platform/engine/Paths.h"
#include "table/Main.h"
#include "table/MyButton.h"

namespace {
std::filesystem::path FreshDataDir() {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("bt-game-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(dir);
  return dir;
}

SessionSetup Setup(const std::filesystem::path& dir, uint64_t seed, bool autoplay) {
  SessionSetup setup;
  setup.dataDir = dir.string();
  setup.seed = seed;
  setup.autoplay = autoplay;
  setup.autoThinkMs = 100;
  setup.logToFile = false;
  return setup;
}
}  // namespace

GameHarness::GameHarness(uint64_t seed, bool autoplay)
    : dataDir(FreshDataDir()),
      session(std::make_unique<GameSession>(Setup(dataDir, seed, autoplay))),
      scene(session->Scene()),
      autoPlayer(session->Auto()) {}

GameHarness::~GameHarness() {
  session.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  engine::Paths::SetDataDirOverride("");
}

void GameHarness::Start() { scene.table.startButton->Press(); }

std::string GameHarness::CheckInvariants() { return checks::TableInvariants(); }

std::string GameHarness::RunGame(int maxFrames) {
  for (int f = 0; f < maxFrames; ++f) {
    Frames(1);
    if (std::string failure = CheckInvariants(); !failure.empty()) return failure + " (frame " + std::to_string(f) + ")";
    if (GVar::IsEnd) return "";
  }
  return "the game did not end";
}

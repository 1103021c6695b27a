/*
 * Builds a seeded game, keeps short ways to its scene and automatic player, and runs it frame by
 * frame until it ends or breaks an invariant.
 */
#include "tests/table/GameHarness.h"

#include "automation/GameChecks.h"
#include "hubs/GVar.h"
#include "table/MyButton.h"

namespace {
std::unique_ptr<TestGame> MakeGame(uint64_t seed, bool autoplay) {
  TestGameOptions options;
  options.seed = seed;
  options.autoplay = autoplay;
  return std::make_unique<TestGame>(options);
}
}  // namespace

// The game is declared first and so built first; the other two members are taken from it.
GameHarness::GameHarness(uint64_t seed, bool autoplay)
    : game(MakeGame(seed, autoplay)), scene(game->Scene()), autoPlayer(game->Auto()) {}

void GameHarness::Start() { scene.table.startButton->Press(); }

std::string GameHarness::CheckInvariants() { return checks::TableInvariants(); }

std::string GameHarness::RunGame(int maxFrames) {
  for (int f = 0; f < maxFrames; ++f) {
    Frames(1);
    // Checked before IsEnd, so the final frame is covered too.
    if (std::string failure = CheckInvariants(); !failure.empty()) return failure + " (frame " + std::to_string(f) + ")";
    if (GVar::IsEnd) return "";
  }
  return "the game did not end";
}

#pragma once
// A whole game on the shared test scene (the game session the automation and
// the soak run), and the checks that must hold at every frame of a game.
#include <memory>
#include <string>

#include "tests/support/TestGame.h"

struct GameHarness {
  std::unique_ptr<TestGame> game;
  scene::GameScene& scene;
  AutoPlayer* autoPlayer;

  explicit GameHarness(uint64_t seed, bool autoplay = true);
  engine::Engine& Engine() { return game->Engine(); }
  Main& Table() { return game->Table(); }
  // Presses the start control as a person would.
  void Start();
  void Frames(int n) { game->Frames(n); }
  void AdvanceMs(int64_t ms) { game->AdvanceMs(ms); }
  // Runs until the game ends or `maxFrames` pass; checks the invariants at
  // every frame and returns the first failure ("" when none).
  std::string RunGame(int maxFrames);
  // Card conservation and the statement's count (the soak's own checks);
  // "" when they hold.
  static std::string CheckInvariants();
};

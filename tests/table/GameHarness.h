#pragma once
// A whole game on the headless back end with its own data directory (the
// game session the automation and the soak run), and the checks that must
// hold at every frame of a game.
#include <filesystem>
#include <memory>
#include <string>

#include "automation/GameSession.h"

struct GameHarness {
  std::filesystem::path dataDir;
  std::unique_ptr<GameSession> session;
  scene::GameScene& scene;
  AutoPlayer* autoPlayer;

  explicit GameHarness(uint64_t seed, bool autoplay = true);
  ~GameHarness();
  engine::Engine& Engine() { return session->Engine(); }
  Main& Table() { return session->Table(); }
  // Presses the start control as a person would.
  void Start();
  void Frames(int n) { session->Frames(n); }
  void AdvanceMs(int64_t ms) { session->AdvanceMs(ms); }
  // Runs until the game ends or `maxFrames` pass; checks the invariants at
  // every frame and returns the first failure ("" when none).
  std::string RunGame(int maxFrames);
  // Card conservation and the statement's count (the soak's own checks);
  // "" when they hold.
  static std::string CheckInvariants();
};

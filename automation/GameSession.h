#pragma once
// One running game: the scene on an engine with a headless clock, its own
// data directory, the random source seeded or scripted, and optionally the
// automatic player in the human's seat. The protocol, the soak, the window
// and the tests all start a game through this, so they see the same scene.
//
// Only one session lives at a time: the game's hubs are process-wide.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/AutoPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/GameScene.h"

struct SessionSetup {
  std::string dataDir;              // empty: the user's data directory
  std::optional<uint64_t> seed;     // none: seeded from the operating system
  std::vector<int64_t> draws;       // fed to the random source first
  bool autoplay = false;
  std::string device;               // a device profile to preview; empty: as it is
  int autoThinkMs = 400;
  bool logToFile = true;            // "game.log" in the data directory
  bool startScene = true;           // false: call StartScene when the back end is up
  bool keepRound = true;            // save the round between actions and come back to it
  bool skipIdleFrames = false;      // the clock skips frames that change nothing (HeadlessBackend.h)
};

// The result panels over the table with the controls that close them.
std::vector<AutoPlayer::Closer> ResultPanelClosers(scene::GameScene& scene);

class GameSession {
 public:
  explicit GameSession(const SessionSetup& setup);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Engine& Engine() { return *engine_; }
  engine::HeadlessBackend& Clock() { return *clock_; }
  scene::GameScene& Scene() { return scene_; }
  Main& Table() { return *scene_.table.main; }
  AutoPlayer* Auto() { return autoPlayer_; }
  // The seed the automatic player and the random source started from.
  uint64_t Seed() const { return seed_; }

  void StartScene();
  void Frames(int64_t n) { clock_->StepFrames(n); }
  void AdvanceMs(int64_t ms) { clock_->Advance(ms); }
  // Up to and through the next frame that may change something, at most
  // `maxFrames`; returns the frames that passed (1 frame by frame).
  int64_t StepToWork(int64_t maxFrames) { return clock_->StepToWork(maxFrames); }
  int64_t GameTimeMs() const { return engine_->NowMicros() / 1000; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessBackend> clock_;
  scene::GameScene scene_;
  AutoPlayer* autoPlayer_ = nullptr;
  uint64_t seed_ = 0;
};

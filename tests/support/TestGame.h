#pragma once
// The real game scene for a test, built the one way the program, the
// protocol and the soak build it (GameSession), on the headless clock, in a
// data directory of its own unless the test names one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "automation/GameSession.h"
#include "platform/engine/Paths.h"
#include "table/Main.h"
#include "tests/support/TempDataDir.h"

struct TestGameOptions {
  bool autoplay = false;
  std::string device;             // a device profile to preview; empty: none
  uint64_t seed = 7;
  std::filesystem::path dataDir;  // empty: a fresh temporary one
  bool startScene = true;         // false: the test calls StartScene
  int autoThinkMs = 100;
};

class TestGame {
 public:
  explicit TestGame(const TestGameOptions& options = {}) {
    if (options.dataDir.empty()) ownDir_.emplace();
    dataDir_ = options.dataDir.empty() ? ownDir_->Dir() : options.dataDir;
    SessionSetup setup;
    setup.dataDir = dataDir_.string();
    setup.seed = options.seed;
    setup.autoplay = options.autoplay;
    setup.autoThinkMs = options.autoThinkMs;
    setup.device = options.device;
    setup.logToFile = false;
    setup.startScene = options.startScene;
    session_ = std::make_unique<GameSession>(setup);
  }
  ~TestGame() {
    session_.reset();
    engine::Paths::SetDataDirOverride("");
  }
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  GameSession& Session() { return *session_; }
  engine::Engine& Engine() { return session_->Engine(); }
  scene::GameScene& Scene() { return session_->Scene(); }
  Main& Table() { return session_->Table(); }
  AutoPlayer* Auto() { return session_->Auto(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  void StartScene() { session_->StartScene(); }
  void Frames(int64_t n) { session_->Frames(n); }
  void AdvanceMs(int64_t ms) { session_->AdvanceMs(ms); }

 private:
  std::optional<TempDataDir> ownDir_;
  std::filesystem::path dataDir_;
  std::unique_ptr<GameSession> session_;
};

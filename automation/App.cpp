#include "automation/App.h"

#include <cstdio>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/EventSystem.h"
#include "scene/GameScene.h"

int RunApp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) engine::Paths::SetDataDirOverride(argv[++i]);
  }
  engine::Paths::EnsureDataDir();
  engine::Log::OpenFile(engine::Paths::DataDir() + "game.log");
  engine::Engine engine;
  engine::EventSystem::Install(engine);
  scene::BuildGameScene(engine);
  engine.StartScene();
  engine::HeadlessBackend clock(engine);
  clock.Advance(1000);
  std::printf("started\n");
  return 0;
}

// From nothing to the first presented frame, as the window starts the game:
// drawing every card, avatar and sound, building the scene, opening the
// window, opening the profile, starting the scene and drawing it once (SDL's
// dummy video driver, software renderer). Process start and library loading come on top.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "automation/GameSession.h"
#include "platform/engine/Paths.h"
#include "platform/sdl/SdlBackend.h"

static void BM_LaunchToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto dir = std::filesystem::temp_directory_path() / "bt-startup-bench";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
    // The window's start-up: the game session, then the window, then the scene.
    SessionSetup setup;
    setup.dataDir = dir.string();
    setup.seed = 1;
    setup.logToFile = false;
    setup.startScene = false;
    GameSession session(setup);
    engine::SdlBackend window(session.Engine());
    engine::WindowOptions w;
    w.sound = false;
    window.Init(w);
    session.StartScene();
    window.RunFrame();
    window.Shutdown();
  }
  std::filesystem::remove_all(dir);
  engine::Paths::SetDataDirOverride("");
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();

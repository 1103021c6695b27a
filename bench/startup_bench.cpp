// From nothing to the first presented frame: drawing every card, avatar and
// sound, building the scene, opening the profile, starting the scene, opening
// the window and drawing it once (SDL's dummy video driver, software
// renderer). Process start and library loading come on top.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "assets/generate/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/EventSystem.h"
#include "scene/GameScene.h"

static void BM_LaunchToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto dir = std::filesystem::temp_directory_path() / "bt-startup-bench";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDirOverride(dir.string());
    scene::ResetStatics();
    state.ResumeTiming();
    GenerateContent();
    engine::Engine e;
    engine::EventSystem::Install(e);
    scene::SceneOptions options;
    options.generateContent = false;
    scene::BuildGameScene(e, options);
    e.StartScene();
    engine::SdlBackend window(e);
    engine::WindowOptions w;
    w.sound = false;
    window.Init(w);
    window.RunFrame();
    window.Shutdown();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();

// Start-up, in two forms:
//
//   bench_startup_bench                 from nothing to the first presented
//                                       frame inside one process (SDL's
//                                       dummy video driver), repeated
//   bench_startup_bench --first-openings
//                                       the game started, left idle for a
//                                       second as a player would look at it,
//                                       then Settings, the language list (a
//                                       moment after the settings open), the
//                                       rules, the round history, the card
//                                       backs, the avatar editor and the
//                                       switch to Japanese opened twice
//                                       each; per opening the longest frame
//                                       (main-thread CPU, the tap's handling
//                                       included) of the half second after
//                                       the tap
//
// bench/startup.sh runs the second pinned to one core, after whole-process
// launches of the game next to a bare SDL program's.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "automation/GameSession.h"
#include "platform/engine/Paths.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Selectable.h"

namespace {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The longest frame, in main-thread CPU, while the window runs for `ms`.
double LongestFrameMs(engine::SdlBackend& window, int ms) {
  double longest = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    // An idle window sleeps until an event: wake it, so the loop ends on time.
    engine::SdlBackend::Wake();
    double before = ThreadCpuMs();
    window.RunFrame();
    longest = std::max(longest, ThreadCpuMs() - before);
  }
  return longest;
}

// The window left alone for `ms`, as while a player reads it: a frame now
// and then, the core free in between for the game's background work.
void Idle(engine::SdlBackend& window, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    engine::SdlBackend::Wake();
    window.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The longest frame of an opening: the first one carries the tap's own
// handling, as it does when the tap arrives as an event.
double OpeningMs(engine::SdlBackend& window, const std::function<void()>& open) {
  double before = ThreadCpuMs();
  open();
  engine::SdlBackend::Wake();
  window.RunFrame();
  double first = ThreadCpuMs() - before;
  return std::max(first, LongestFrameMs(window, 500));
}

void Click(engine::Engine& engine, const char* path) {
  engine::Node* node = engine.Root().Find(path);
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    std::fprintf(stderr, "no button at %s\n", path);
    std::exit(1);
  }
  button->onClick.Invoke();
}

int FirstOpenings() {
  auto dir = std::filesystem::temp_directory_path() / ("bt-openings-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  SessionSetup setup;
  setup.dataDir = dir.string();
  setup.seed = 1;
  setup.logToFile = false;
  setup.startScene = false;
  {
    GameSession session(setup);
    engine::SdlBackend window(session.Engine());
    engine::WindowOptions w;
    w.sound = false;
    if (!window.Init(w)) return 1;
    session.StartScene();
    LongestFrameMs(window, 300);
    // The player looks at the table: the window idles, as it does when
    // nothing moves, and the process's background work gets the core.
    Idle(window, 1000);
    constexpr const char* kSettings = "SafeArea/BannerPanel/Overlay/TopBar/Settings";
    constexpr const char* kSettingsClose = "SafeArea/BannerPanel/Overlay/OptionPanel/Box/Close";
    constexpr const char* kLanguage = "SafeArea/BannerPanel/Overlay/OptionPanel/Box/Language";
    constexpr const char* kLanguageClose = "SafeArea/BannerPanel/Overlay/YyListPanel/Box/Close";
    constexpr const char* kJapanese = "SafeArea/BannerPanel/Overlay/YyListPanel/Box/View/Content/YyText7";
    constexpr const char* kRules = "SafeArea/BannerPanel/Overlay/TopBar/Rules";
    constexpr const char* kRulesLayer = "SafeArea/BannerPanel/Overlay/TeachPanel";
    constexpr const char* kHistory = "SafeArea/BannerPanel/Overlay/History";
    constexpr const char* kHistoryClose = "SafeArea/BannerPanel/Overlay/HistoryPanel/Box/Close";
    constexpr const char* kCardBacks = "SafeArea/BannerPanel/Overlay/TopBar/CardBacks";
    constexpr const char* kCardBacksLayer = "SafeArea/BannerPanel/Overlay/CardPatternPanel";
    constexpr const char* kAvatar = "SafeArea/BannerPanel/Overlay/TopBar/Avatar";
    constexpr const char* kAvatarLayer = "SafeArea/BannerPanel/Overlay/AvatarPanel";
    constexpr const char* kEnglish = "SafeArea/BannerPanel/Overlay/YyListPanel/Box/View/Content/YyText0";
    struct Opening {
      const char* name;
      std::function<void()> before, open, close;
    };
    engine::Engine& e = session.Engine();
    // The panels made when they open are closed by their own Close.
    auto CloseIn = [&e](const char* layer) {
      engine::Node* close = e.Root().Find(layer)->FindDeep("Close");
      if (close) close->GetComponent<engine::Button>()->onClick.Invoke();
    };
    auto pickNth = [&e](const char* entryPath) {
      // The entries are made when the list opens, each called YyText.
      std::string path = entryPath;
      size_t cut = path.rfind("YyText");
      int index = std::atoi(path.c_str() + cut + 6);
      engine::Node* content = e.Root().Find(path.substr(0, cut - 1));
      if (!content || index >= content->ChildCount()) {
        std::fprintf(stderr, "no language entry %d\n", index);
        std::exit(1);
      }
      content->Child(index)->GetComponent<engine::Button>()->onClick.Invoke();
    };
    // Each opening's tap comes a moment after what led to it opened: the
    // settings are read before the language list is tapped, the list before
    // a language is picked.
    Opening openings[] = {
        {"settings", [] {}, [&] { Click(e, kSettings); }, [&] { Click(e, kSettingsClose); }},
        {"language_list", [&] { Click(e, kSettings), Idle(window, 1500); }, [&] { Click(e, kLanguage); },
         [&] { Click(e, kLanguageClose), LongestFrameMs(window, 500), Click(e, kSettingsClose); }},
        {"rules", [] {}, [&] { Click(e, kRules); },
         [&] {
           // The rules are made when they open, each time.
           engine::Node* close = e.Root().Find(kRulesLayer)->FindDeep("Close");
           if (close) close->GetComponent<engine::Button>()->onClick.Invoke();
         }},
        {"history", [] {}, [&] { Click(e, kHistory); }, [&] { Click(e, kHistoryClose); }},
        {"card_backs", [] {}, [&] { Click(e, kCardBacks); }, [&] { CloseIn(kCardBacksLayer); }},
        {"avatar_editor", [] {}, [&] { Click(e, kAvatar); }, [&] { CloseIn(kAvatarLayer); }},
        {"switch_to_japanese", [&] { Click(e, kLanguage), Idle(window, 500); }, [&] { pickNth(kJapanese); },
         [&] { Click(e, kLanguage), Idle(window, 500), pickNth(kEnglish), LongestFrameMs(window, 500); }},
    };
    // Settings stays open under the list while the list is measured.
    for (int time = 1; time <= 2; ++time) {
      for (auto& opening : openings) {
        opening.before();
        uint64_t bakes = window.Bakes();
        double ms = OpeningMs(window, opening.open);
        std::printf("%s time=%d longest_frame_ms=%.2f budget_ms=16.7 bakes=%llu\n", opening.name, time, ms,
                    static_cast<unsigned long long>(window.Bakes() - bakes));
        opening.close();
        LongestFrameMs(window, 500);
      }
    }
    window.Shutdown();
  }
  std::filesystem::remove_all(dir);
  return 0;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--first-openings") == 0) return FirstOpenings();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

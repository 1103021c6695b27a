// Drawing cost on SDL's software renderer at 540 x 960, the window's default.
//
// The headline, BM_RealGameFrames: a whole game of the real scene (the
// automatic player in the human's seat), frame by frame, each frame as the
// window makes it: the engine's frame, the picture's fingerprint, and when
// it changed the drawing and the present into a 540 x 960 window. Beside it
// in the same run, the window's floor: after each drawn frame, a bare clear
// and present of a second window of the same size. The counters give the median, p99 and maximum CPU
// time of a drawn frame, the bare present's median and p99, and the ratio of
// the medians; BM_RealGameFramesWhole draws every frame whole, for what
// drawing only the changes saves. Run it with DISPLAY set for a real X
// window (SDL_VIDEODRIVER=dummy gives a window in memory).
//
// Then a synthetic table of 80 textured cards and 30 labels, drawn whole
// warm (everything cached) and cold (a new renderer: every texture uploaded,
// every text laid out), and unchanged; what the renderer costs to start;
// and laying out text, down to a name thousands of letters long.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/GameSession.h"
#include "hubs/GVar.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Baker.h"
#include "platform/sdl/PictureSignature.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

constexpr int kMaxGameFrames = 60 * 60 * 20;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A window as the window back end makes it: software renderer, 540 x 960.
struct Window {
  Window() {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  SDL_Window* window;
  SDL_Renderer* renderer;
};

struct Spread {
  double median = 0, p99 = 0, max = 0;
  explicit Spread(std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    median = v[v.size() / 2];
    p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    max = v.back();
  }
};

// The floor of a frame in a window: clear and present.
double BarePresent(Window& w) {
  double start = ThreadCpuMs();
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  SDL_RenderPresent(w.renderer);
  return ThreadCpuMs() - start;
}

struct FrameTimes {
  std::vector<double> game, bare;
};

// The CPU time of each drawn frame of one whole game in `w`, each followed
// by a bare present in `floor`, so that both see the same load.
FrameTimes GameFrames(Window& w, Window& floor, engine::RendererOptions::Redraw redraw) {
  auto dir = std::filesystem::temp_directory_path() / ("bt-render-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  SessionSetup setup;
  setup.dataDir = dir.string();
  setup.seed = 3;
  setup.autoplay = true;
  setup.logToFile = false;
  setup.keepRound = false;
  FrameTimes times;
  {
    GameSession session(setup);
    engine::RendererOptions options;
    options.targetFormat = SDL_GetWindowPixelFormat(w.window);
    options.redraw = redraw;
    options.outputKeepsPicture = true;  // as the window without a previewed device
    engine::SdlRenderer drawer(w.renderer, engine::text::FontLibrary::Shared(), options);
    uint64_t shown = 0;
    for (int frame = 0; frame < kMaxGameFrames && !GVar::IsEnd; ++frame) {
      double start = ThreadCpuMs();
      session.Frames(1);
      engine::Fingerprint print;
      engine::AddPicture(print, session.Engine().Root());
      if (print.Value() == shown) continue;
      shown = print.Value();
      drawer.Draw(session.Engine().Root());
      SDL_RenderPresent(w.renderer);
      times.game.push_back(ThreadCpuMs() - start);
      times.bare.push_back(BarePresent(floor));
      if (frame % 64 == 0) SDL_PumpEvents();
    }
  }
  std::filesystem::remove_all(dir);
  return times;
}

void ReportGame(benchmark::State& state, engine::RendererOptions::Redraw redraw) {
  Window w, floor;
  if (!w.renderer || !floor.renderer) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    FrameTimes times = GameFrames(w, floor, redraw);
    Spread game(times.game);
    Spread bare(times.bare);
    state.counters["drawn"] = static_cast<double>(times.game.size());
    state.counters["median_ms"] = game.median;
    state.counters["p99_ms"] = game.p99;
    state.counters["max_ms"] = game.max;
    state.counters["bare_median_ms"] = bare.median;
    state.counters["bare_p99_ms"] = bare.p99;
    state.counters["x_bare"] = bare.median > 0 ? game.median / bare.median : 0;
  }
}

void BM_RealGameFrames(benchmark::State& state) { ReportGame(state, engine::RendererOptions::Redraw::Changes); }
BENCHMARK(BM_RealGameFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RealGameFramesWhole(benchmark::State& state) {
  ReportGame(state, engine::RendererOptions::Redraw::Everything);
}
BENCHMARK(BM_RealGameFramesWhole)->Iterations(1)->Unit(benchmark::kMillisecond);

engine::TexturePtr CardFace(int index) {
  auto texture = std::make_shared<engine::Texture>(128, 180, "card" + std::to_string(index));
  for (int y = 0; y < texture->Height(); ++y)
    for (int x = 0; x < texture->Width(); ++x) {
      bool border = x < 4 || y < 4 || x >= 124 || y >= 176;
      auto shade = static_cast<uint8_t>((x * 3 + y * 5 + index * 17) % 200 + 40);
      texture->SetPixel(x, y, border ? engine::Color32{30, 30, 30, 255} : engine::Color32{250, shade, shade, 255});
    }
  texture->Apply();
  return texture;
}

engine::Node* Place(engine::Node& parent, const std::string& name, float x, float y, float w, float h) {
  engine::Node* node = parent.AddChild(name);
  node->Rect().SetFixed({0, 0}, {x, y}, {w, h}, {0, 0});
  return node;
}

// A table in the middle of a game: three hands and a pile of laid cards,
// seat names, counts and buttons.
void BuildTable(engine::Node& root) {
  auto* felt = Place(root, "Felt", 0, 0, 1080, 1920)->AddComponent<engine::Image>();
  felt->color = engine::Color::FromBytes(22, 74, 52);
  std::vector<engine::TexturePtr> faces;
  for (int i = 0; i < 13; ++i) faces.push_back(CardFace(i));
  for (int i = 0; i < 80; ++i) {
    int row = i / 16, column = i % 16;
    engine::Node* card = Place(root, "Card" + std::to_string(i), 30.0f + column * 60, 300.0f + row * 260, 150, 210);
    auto* image = card->AddComponent<engine::Image>();
    image->sprite = faces[static_cast<size_t>(i % 13)];
    if (i % 5 == 0) image->color = engine::Color(0.6f, 0.6f, 0.6f);  // darkened laid cards
  }
  const char* words[] = {"Player", "Check", "Play", "Pass", "Seat 1", "Seat 2", "17 cards", "Score 100",
                         "Aces", "Kings", "Bluff!", "Your turn"};
  for (int i = 0; i < 30; ++i) {
    engine::Node* node = Place(root, "Label" + std::to_string(i), 40.0f + (i % 3) * 340, 40.0f + (i / 3) * 180, 320, 90);
    auto* text = node->AddComponent<engine::Text>();
    text->text = std::string(words[i % 12]) + " " + std::to_string(i);
    text->fontSize = 44;
    text->color = engine::Color::White();
  }
}

struct SoftwareTarget {
  SoftwareTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// The whole table drawn every frame, as on a frame where all of it changed.
void BM_DrawFrameWarm(benchmark::State& state) {
  engine::Engine engine;
  BuildTable(engine.Root());
  SoftwareTarget target;
  engine::RendererOptions options;
  options.redraw = engine::RendererOptions::Redraw::Everything;
  engine::SdlRenderer drawer(target.renderer, engine::text::FontLibrary::Shared(), options);
  drawer.Draw(engine.Root());
  for (auto _ : state) {
    drawer.Draw(engine.Root());
    SDL_RenderFlush(target.renderer);
  }
  state.counters["graphics"] = drawer.Stats().graphicsDrawn;
}
BENCHMARK(BM_DrawFrameWarm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same table unchanged: what listing it and finding nothing to draw costs.
void BM_DrawFrameUnchanged(benchmark::State& state) {
  engine::Engine engine;
  BuildTable(engine.Root());
  SoftwareTarget target;
  engine::RendererOptions options;
  options.outputKeepsPicture = true;
  engine::SdlRenderer drawer(target.renderer, engine::text::FontLibrary::Shared(), options);
  drawer.Draw(engine.Root());
  for (auto _ : state) {
    drawer.Draw(engine.Root());
    SDL_RenderFlush(target.renderer);
  }
  state.counters["drawn"] = drawer.Stats().commandsDrawn;
}
BENCHMARK(BM_DrawFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameCold(benchmark::State& state) {
  engine::Engine engine;
  BuildTable(engine.Root());
  SoftwareTarget target;
  for (auto _ : state) {
    engine::SdlRenderer drawer(target.renderer);
    drawer.Draw(engine.Root());
    SDL_RenderFlush(target.renderer);
  }
}
BENCHMARK(BM_DrawFrameCold)->Unit(benchmark::kMillisecond);

// One bake of a first opening's biggest kinds, each made anew: a panel's
// rounded background grown from a 256 x 256 picture (arg 0), the table's
// tinted background at its own size (1), a translucent dimming (2).
void BM_BakeFirstOpening(benchmark::State& state) {
  SoftwareTarget target;
  const int kind = static_cast<int>(state.range(0));
  const int sw = kind == 1 ? 540 : 256, sh = kind == 1 ? 960 : 256;
  std::vector<uint8_t> pixels(static_cast<size_t>(sw) * sh * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(i * 7);
  engine::BakeSource source{pixels.data(), sw, sh, sw * 4, engine::BakeSource::Layout::RgbaBottomUp};
  if (kind == 2) source = {};
  engine::BakeRequest request;
  request.width = kind == 0 ? 440 : 540;
  request.height = kind == 0 ? 765 : kind == 1 ? 960 : 875;
  if (kind == 0) request.shape = {engine::BakeShape::Kind::Rounded, 20, 1};
  request.tint = kind == 1 ? engine::Color32{18, 92, 62, 255} : kind == 2 ? engine::Color32{0, 0, 0, 150}
                                                                        : engine::Color32{255, 255, 255, 255};
  engine::Baker baker(target.renderer, SDL_PIXELFORMAT_RGBA32);
  uint64_t version = 0;
  for (auto _ : state) {
    request.version = ++version;  // a new picture each time
    benchmark::DoNotOptimize(baker.Get(request, source));
  }
  state.counters["pixels"] = request.width * request.height;
}
BENCHMARK(BM_BakeFirstOpening)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RendererStartup(benchmark::State& state) {
  engine::text::FontLibrary::Shared();  // fonts are found once per process
  for (auto _ : state) {
    SoftwareTarget target;
    engine::SdlRenderer drawer(target.renderer);
    benchmark::DoNotOptimize(&drawer);
  }
}
BENCHMARK(BM_RendererStartup)->Unit(benchmark::kMicrosecond);

void BM_FontDiscovery(benchmark::State& state) {
  for (auto _ : state) {
    engine::text::FontLibrary fonts;
    benchmark::DoNotOptimize(&fonts);
  }
}
BENCHMARK(BM_FontDiscovery)->Unit(benchmark::kMillisecond);

void BM_LayOutAParagraph(benchmark::State& state) {
  auto& fonts = engine::text::FontLibrary::Shared();
  engine::text::TextStyle style;
  for (auto _ : state) {
    auto block = engine::text::LayoutText(
        fonts, "Bluff, follow or check: three seats, fifty-two cards and one honest face. لديك 17 ورقة", style, 400);
    benchmark::DoNotOptimize(block.height);
  }
}
BENCHMARK(BM_LayOutAParagraph)->Unit(benchmark::kMicrosecond);

// A name of N letters with no break opportunity fitted into a seat's label,
// as a damaged names list could give it: the time must grow with N, not N².
void BM_FitAnUnbrokenName(benchmark::State& state) {
  auto& fonts = engine::text::FontLibrary::Shared();
  engine::text::TextStyle style;
  std::string name(static_cast<size_t>(state.range(0)), 'W');
  for (auto _ : state) {
    auto block = engine::text::FitText(fonts, name, style, 300, 300, 120);
    benchmark::DoNotOptimize(block.height);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FitAnUnbrokenName)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();

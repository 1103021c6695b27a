// Drawing cost on SDL's software renderer at 540 x 960 (the headless
// screenshot path, and the worst case of the window back end): a table of 80
// textured cards and 30 labels, warm (everything cached, the steady state)
// and cold (a new renderer: every texture uploaded, every text laid out);
// and what the renderer costs to start; and laying out text, down to a name
// thousands of letters long.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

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

void BM_DrawFrameWarm(benchmark::State& state) {
  engine::Engine engine;
  BuildTable(engine.Root());
  SoftwareTarget target;
  engine::SdlRenderer drawer(target.renderer);
  drawer.Draw(engine.Root());
  for (auto _ : state) {
    drawer.Draw(engine.Root());
    SDL_RenderFlush(target.renderer);
  }
  state.counters["graphics"] = drawer.Stats().graphicsDrawn;
}
BENCHMARK(BM_DrawFrameWarm)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

// Cost of one frame of the loop, on the headless back end.
//
// The loaded frame is the table at its busiest: a 1,000-node scene, 100 steps
// asleep on long delays and 100 tweens running. Its cost must follow the work
// that is due (tweens, updates, due steps), not the number of idle nodes or
// sleeping steps: the Idle* and Sleeping* pairs and the 10,000-node loaded
// frames show that (WithRows lays three panels out as rows, which cost
// nothing while they stay as they are), the Updating*, Due*, RunningTweens
// and ClearList series show the growth with due work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"

namespace {

constexpr int64_t kForeverMs = 1'000'000'000;  // eleven days: never due in a run
constexpr float kForeverSeconds = 1e6f;

struct Table {
  engine::Engine engine;
  engine::HeadlessBackend clock{engine};
  std::vector<engine::Node*> nodes;  // not laid out by a row
  float driven = 0;

  Table() { engine::EventSystem::Install(engine); }

  // Ten panels of pictures, every fourth with a caption, as the panels of
  // the game are built; `rows` of them lay their children out in a row (the
  // hands and laid groups of the table are such rows).
  void BuildNodes(int count, int rows = 0) {
    engine::Node& root = engine.Root();
    const int panels = 10;
    for (int p = 0; p < panels; ++p) {
      engine::Node* panel = root.AddChild("Panel" + std::to_string(p));
      panel->Rect().SetStretch();
      if (p < rows) panel->AddComponent<engine::LayoutGroup>()->spacing = -20;
      for (int i = 0; i < count / panels - 1; ++i) {
        engine::Node* n = panel->AddChild("Item" + std::to_string(i));
        n->Rect().SetFixed({0.5f, 0.5f}, {static_cast<float>(i % 20) * 40, static_cast<float>(i / 20) * 40}, {36, 36});
        n->AddComponent<engine::Image>();
        if (i % 4 == 0) n->AddComponent<engine::Text>()->text = "05";
        if (p >= rows) nodes.push_back(n);  // free to be moved by tweens
      }
      nodes.push_back(panel);
    }
  }
  void SleepSteps(int count) {
    for (int i = 0; i < count; ++i) engine::Spawn(Sleep());
  }
  // Half moves, a third scales, the rest drive a float: on distinct nodes.
  void RunTweens(int count) {
    auto& tweens = engine.Tweening();
    for (int i = 0; i < count; ++i) {
      engine::Node* n = nodes[static_cast<size_t>(i) * nodes.size() / static_cast<size_t>(count)];
      if (i % 6 < 3) tweens.Move(n, {540, 960}, kForeverSeconds);
      else if (i % 6 < 5) tweens.Scale(n, {2, 2}, kForeverSeconds);
      else tweens.Float(n, [this] { return driven; }, [this](float v) { driven = v; }, 1, kForeverSeconds);
    }
  }
  void Start() {
    engine.StartScene();
    clock.Step();
  }
  static engine::Task<> Sleep() { co_await engine::Delay(kForeverMs); }
};

void RunFrames(benchmark::State& state, Table& table) {
  for (auto _ : state) table.clock.Step();
}

void BM_EmptyFrame(benchmark::State& state) {
  Table table;
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The busy table; the argument is the number of nodes.
void BM_LoadedFrame(benchmark::State& state) {
  Table table;
  table.BuildNodes(static_cast<int>(state.range(0)));
  table.SleepSteps(100);
  table.RunTweens(100);
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_LoadedFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with three of the ten panels laid out as rows.
void BM_LoadedFrameWithRows(benchmark::State& state) {
  Table table;
  table.BuildNodes(static_cast<int>(state.range(0)), 3);
  table.SleepSteps(100);
  table.RunTweens(100);
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_LoadedFrameWithRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_IdleNodes(benchmark::State& state) {
  Table table;
  table.BuildNodes(static_cast<int>(state.range(0)));
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_IdleNodes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SleepingSteps(benchmark::State& state) {
  Table table;
  table.SleepSteps(static_cast<int>(state.range(0)));
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_SleepingSteps)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Due work: components that update every frame...
struct Ticker : engine::ComponentOf<Ticker> {
  Ticker() { SetUpdating(true); }
  int ticks = 0;
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_UpdatingComponents(benchmark::State& state) {
  Table table;
  for (int64_t i = 0; i < state.range(0); ++i) table.engine.Root().AddChild("Ticker")->AddComponent<Ticker>();
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_UpdatingComponents)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ...steps that wake every frame...
engine::Task<> EveryFrame() {
  for (;;) co_await engine::NextFrame();
}

void BM_DueSteps(benchmark::State& state) {
  Table table;
  for (int64_t i = 0; i < state.range(0); ++i) engine::Spawn(EveryFrame());
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_DueSteps)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ...running tweens...
void BM_RunningTweens(benchmark::State& state) {
  Table table;
  table.BuildNodes(static_cast<int>(std::max<int64_t>(1000, state.range(0))));
  table.RunTweens(static_cast<int>(state.range(0)));
  table.Start();
  RunFrames(state, table);
}
BENCHMARK(BM_RunningTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ...and clearing a list of N rows at the end of a frame (one Destroy each).
void BM_ClearList(benchmark::State& state) {
  Table table;
  table.Start();
  engine::Node* list = table.engine.Root().AddChild("List");
  for (auto _ : state) {
    state.PauseTiming();
    for (int64_t i = 0; i < state.range(0); ++i) list->AddChild("Row")->AddComponent<engine::Image>();
    state.ResumeTiming();
    for (int i = list->ChildCount() - 1; i >= 0; --i) list->Child(i)->Destroy();
    table.clock.Step();
  }
}
BENCHMARK(BM_ClearList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

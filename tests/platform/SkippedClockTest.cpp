#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

engine::Task<> WaitMs(int64_t ms, int* resumed) {
  co_await engine::Delay(ms);
  ++*resumed;
}

struct Case {
  int fps;
  int slowFrames;  // frames at half speed first
  int64_t delayMs;
};

// The clock after each move of a run: frames slowed down, then rounds of a
// timed step with frames, an advance and steps to the next work. Frame by
// frame, the steps to work go one frame at a time as far as the skipping
// run went.
std::vector<std::string> ClockMoves(const Case& c, bool skip, const std::vector<int64_t>& toWork, std::vector<int64_t>* passed) {
  engine::Engine engine;
  engine::HeadlessBackend clock(engine, c.fps);
  clock.SetSkipIdleFrames(skip);
  int resumed = 0;
  std::vector<std::string> seen;
  auto look = [&] {
    seen.push_back(std::to_string(engine.FrameCount()) + " " + std::to_string(engine.NowMicros()) + " " +
                   std::to_string(engine.DeltaMicros()) + " " + std::to_string(engine.UnscaledDeltaMicros()) + " " +
                   std::to_string(engine.NowAfter(16667)) + " " + std::to_string(clock.elapsedMicros()) + " " +
                   std::to_string(resumed));
  };
  engine.SetTimeScale(0.5f);
  clock.StepFrames(c.slowFrames);
  engine.SetTimeScale(1);
  look();
  size_t next = 0;
  for (int round = 0; round < 3; ++round) {
    engine::Spawn(WaitMs(c.delayMs, &resumed));
    clock.StepFrames(40);
    look();
    clock.Advance(c.delayMs / 3);
    look();
    for (int step = 0; step < 4; ++step, ++next) {
      if (skip) passed->push_back(clock.StepToWork(1000));
      else for (int64_t k = 0; k < toWork[next]; ++k) clock.StepToWork(1);
      look();
    }
  }
  return seen;
}

// Skipped frames move the clock exactly as frames run one by one, at odd
// frame rates, with a step falling due between frames or on one, and after
// a slowed stretch that leaves a fraction of a microsecond behind.
TEST(SkippedClock, MovesAsEveryFrameWould) {
  const Case cases[] = {{60, 0, 250}, {60, 0, 1000}, {7, 0, 1000}, {144, 0, 333},
                        {60, 1, 250}, {60, 3, 250},  {7, 2, 500}};
  for (const Case& c : cases) {
    std::vector<int64_t> passed;
    const std::vector<std::string> skipping = ClockMoves(c, true, {}, &passed);
    const std::vector<std::string> every = ClockMoves(c, false, passed, nullptr);
    EXPECT_EQ(skipping, every) << c.fps << " fps, " << c.slowFrames << " slow frames, " << c.delayMs << " ms";
    EXPECT_EQ(skipping.back().back(), '3') << "every step resumed";
  }
}

}  // namespace

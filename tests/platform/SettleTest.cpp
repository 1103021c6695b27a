/*
 * Checks when the engine asks for more frames and when it goes idle. Each test gives a TestEngine
 * some work, then counts frames with FramesUntilIdle until Busy() turns false. A pending condition
 * or a changed picture keeps frames coming for kSettleFrames, while a delay sleeps without them
 * until its time comes.
 */
#include <gtest/gtest.h>

#include "platform/async/Task.h"
#include "tests/support/TestScene.h"

namespace {

using engine::Engine;

engine::Task<> WaitFor(bool* flag) {
  co_await engine::WaitUntil([flag] { return *flag; });
}
engine::Task<> WaitMs(int64_t ms) { co_await engine::Delay(ms); }

// Frames until the engine stops asking for more; fails past a bound.
int FramesUntilIdle(TestEngine& t) {
  for (int n = 0; n < 1000; ++n) {
    if (!t.engine.Busy()) return n;
    t.Frames(1);
  }
  ADD_FAILURE() << "never idle";
  return -1;
}

TEST(Settle, AWaitingConditionKeepsFramesComingOnlyWhileTheSceneSettles) {
  TestEngine t;
  bool flag = false;
  engine::Spawn(WaitFor(&flag));
  EXPECT_TRUE(t.engine.Busy()) << "a wait just begun is tested on the next frames";
  EXPECT_EQ(FramesUntilIdle(t), static_cast<int>(Engine::kSettleFrames));
  flag = true;  // what a tap would do: it comes with input
  // The engine cannot see a plain bool change; the queued input, though empty, is what makes it
  // run a frame and test the condition again.
  t.engine.QueueInput({});
  EXPECT_TRUE(t.engine.Busy());
  t.Frames(1);
  EXPECT_EQ(t.engine.Steps().WaitingCount(), 0u) << "tested in the frame of the input";
}

TEST(Settle, ATimedStepWakesTheSceneAndItSettlesAgain) {
  TestEngine t;
  // Using up the frames of a fresh engine first means that what follows is caused by the delay
  // alone.
  FramesUntilIdle(t);
  engine::Spawn(WaitMs(200));
  FramesUntilIdle(t);
  EXPECT_FALSE(t.engine.Busy()) << "a delay alone is a timed sleep, not frames";
  t.AdvanceMs(200);
  EXPECT_EQ(t.engine.Steps().WaitingCount(), 0u);
  EXPECT_GT(FramesUntilIdle(t), 0) << "the frames after a resumed step let reactions run";
}

TEST(Settle, AChangedPictureCountsAsWork) {
  TestEngine t;
  FramesUntilIdle(t);
  t.engine.MarkWorked();
  EXPECT_TRUE(t.engine.Busy());
  EXPECT_EQ(FramesUntilIdle(t), static_cast<int>(Engine::kSettleFrames));
}

}  // namespace

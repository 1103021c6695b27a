// Coroutine steps: eager start, waits resumed by the frame loop on game time,
// awaiting another step, faults, and clean release of suspended frames.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/platform/Probes.h"
#include "tests/support/TestScene.h"

using engine::Task;
using engine::Time;
using probe::Counted;

namespace {

// Every test gets a fresh engine that starts at frame 0, so expected frame numbers can be written
// as constants. The instance counts and the log are static and outlive a test, hence the reset.
struct Steps : ::testing::Test {
  TestEngine t;
  void SetUp() override {
    Counted::Reset();
    engine::Log::Reset();
  }
  size_t Owned() { return t.engine.Steps().OwnedCount(); }
};

// Records the frame in which the wait ended.
Task<> DelayThenNote(int64_t ms, std::optional<uint64_t>* frame) {
  co_await engine::Delay(ms);
  *frame = Time::FrameCount();
}

// The expected frame is the first one whose scaled game time has reached the delay.
struct DelayCase {
  int64_t ms;
  float timeScale;
  uint64_t frame;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.ms << " ms at time scale " << c.timeScale; }

class DelayLanding : public Steps, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayLanding, DelayResumesOnTheFirstFrameWhoseGameTimeReachesIt) {
  const DelayCase& c = GetParam();
  t.engine.SetTimeScale(c.timeScale);
  std::optional<uint64_t> frame;
  engine::Spawn(DelayThenNote(c.ms, &frame));

  // Stopping one frame short and then running one more pins the exact frame, so both an early and
  // a late resume fail.
  t.Frames(static_cast<int>(c.frame) - 1);
  EXPECT_FALSE(frame) << "resumed early, at frame " << frame.value_or(0);
  t.Frames(1);
  EXPECT_EQ(frame, c.frame);
  EXPECT_EQ(Owned(), 0u) << "a finished step is released";
}

// A frame lasts 16.67 ms. A delay of 17 ms misses frame 1 and lands on frame 2, 0 ms still waits
// for frame 1, and 1000 ms at half speed needs 120 frames.
INSTANTIATE_TEST_SUITE_P(AtSixtyFramesASecond, DelayLanding,
                         ::testing::Values(DelayCase{2000, 1, 120}, DelayCase{1000, 1, 60}, DelayCase{500, 1, 30},
                                           DelayCase{50, 1, 3}, DelayCase{17, 1, 2}, DelayCase{0, 1, 1},
                                           DelayCase{2000, 2, 60}, DelayCase{1000, 0.5f, 120}),
                         [](const auto& info) {
                           // Test names may not contain a dot, so the scale is written in tenths:
                           // 0.5 becomes "5Tenths".
                           return std::to_string(info.param.ms) + "msAtScale" +
                                  std::to_string(static_cast<int>(info.param.timeScale * 10)) + "Tenths";
                         });

class TimeScale : public Steps, public ::testing::WithParamInterface<float> {};

TEST_P(TimeScale, ScaledGameTimeAddsUpWithoutDrift) {
  t.engine.SetTimeScale(GetParam());
  // At sixty frames a second, 600 frames are ten seconds. A frame is no whole number of
  // microseconds, so rounding each one separately would add up to an error: 600 times 16667 is
  // already 200 too many.
  t.Frames(600);
  EXPECT_EQ(t.engine.NowMicros(), std::llround(10e6 * GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale, ::testing::Values(0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param * 100)) + "Percent"; });

TEST_F(Steps, AScaledClockRoundsHalfMicrosecondsAwayFromZero) {
  t.engine.SetTimeScale(0.5f);
  std::vector<int64_t> now;
  for (int i = 0; i < 5; ++i) {
    // Each frame adds one real microsecond, so the exact game times are 0.5, 1, 1.5, 2 and 2.5.
    // The fraction has to be carried along: rounding every half step up by itself would give 1, 2,
    // 3, 4, 5.
    t.engine.Frame(1);
    now.push_back(t.engine.NowMicros());
  }
  EXPECT_THAT(now, ::testing::ElementsAre(1, 1, 2, 2, 3));
}

TEST_F(Steps, DelayStartedDuringAFrameCountsFromThatFramesTime) {
  std::optional<uint64_t> frame;
  t.Frames(10);
  // The delay starts at the time of frame 10, and 1000 ms are 60 frames, so it ends in frame 70.
  engine::Spawn(DelayThenNote(1000, &frame));
  t.Frames(60);
  EXPECT_EQ(frame, 70u);
}

Task<> Narrate(std::vector<std::string>* said) {
  said->push_back("before the wait");
  co_await engine::NextFrame();
  said->push_back("after the wait");
}

TEST_F(Steps, StepRunsSynchronouslyUpToItsFirstWaitWhenCalled) {
  std::vector<std::string> said;
  // The task is held here and not spawned, which shows that the call itself runs the body up to
  // its first wait.
  Task<> step = Narrate(&said);
  EXPECT_THAT(said, ::testing::ElementsAre("before the wait"));
  EXPECT_FALSE(step.Done());
  t.Frames(1);
  EXPECT_THAT(said, ::testing::ElementsAre("before the wait", "after the wait"));
  EXPECT_TRUE(step.Done());
}

TEST_F(Steps, StepIsResumedOnlyByTheFrameLoop) {
  std::vector<std::string> said;
  engine::Spawn(Narrate(&said));
  // Starting the scene, adding a node and running the layout are all done outside a frame, and
  // none of them may resume a waiting step.
  t.engine.StartScene();
  t.engine.Root().AddChild("busy work");
  t.engine.RunLayout();
  EXPECT_EQ(said.size(), 1u);
  t.Frames(1);
  EXPECT_EQ(said.size(), 2u);
}

Task<> CountFrames(int* resumed, int times) {
  for (int i = 0; i < times; ++i) {
    co_await engine::NextFrame();
    ++*resumed;
  }
}

TEST_F(Steps, NextFrameResumesOnceInEachFollowingFrame) {
  int resumed = 0;
  engine::Spawn(CountFrames(&resumed, 3));
  // The step waits again while this frame is still resuming steps. That new wait must be left for
  // the next frame, or all three rounds would run at once.
  t.Frames(1);
  EXPECT_EQ(resumed, 1);
  t.Frames(5);
  EXPECT_EQ(resumed, 3);
}

Task<> WaitForFrame(uint64_t frame, int* calls, std::optional<uint64_t>* resumedAt) {
  auto reached = [frame, calls] { ++*calls; return Time::FrameCount() >= frame; };
  co_await engine::WaitUntil(reached);
  *resumedAt = Time::FrameCount();
}

TEST_F(Steps, WaitUntilTestsItsConditionOnceWhenCalledThenOncePerFrame) {
  int calls = 0;
  std::optional<uint64_t> resumedAt;
  engine::Spawn(WaitForFrame(5, &calls, &resumedAt));
  EXPECT_EQ(calls, 1);
  // The first test happens inside the call at frame 0. Frames 1 to 3 bring the count to 4, and
  // frames 4 and 5 to 6, where the condition holds.
  t.Frames(3);
  EXPECT_EQ(calls, 4);
  t.Frames(7);
  EXPECT_EQ(calls, 6) << "no test after the condition held";
  EXPECT_EQ(resumedAt, 5u);
}

TEST_F(Steps, WaitUntilAlreadyTrueGoesOnWithoutWaiting) {
  int calls = 0;
  std::optional<uint64_t> resumedAt;
  // Frame 0 already satisfies the condition, so the step finishes inside Spawn and nothing is left
  // to own.
  engine::Spawn(WaitForFrame(0, &calls, &resumedAt));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(resumedAt, 0u);
  EXPECT_EQ(Owned(), 0u);
}

// The unnamed parameter is still stored in the coroutine's frame, so this step holds two counted
// objects: the parameter and the local.
Task<int> SlowSeven(Counted) {
  Counted local;
  co_await engine::Delay(100);
  co_return 7;
}

Task<> AwaitSeven(std::optional<int>* value, std::optional<uint64_t>* frame) {
  int v = co_await SlowSeven(Counted{});
  *value = v;
  *frame = Time::FrameCount();
}

TEST_F(Steps, AwaitingAnotherStepResumesInTheFrameItCompletesWithItsValue) {
  std::optional<int> value;
  std::optional<uint64_t> frame;
  engine::Spawn(AwaitSeven(&value, &frame));
  t.Frames(5);
  EXPECT_FALSE(value);
  // Frame 6 is exactly 100 ms. The awaiting step goes on in that same frame, without losing one to
  // the hand-over, and by then the child's counted objects are gone.
  t.Frames(1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(frame, 6u);
  EXPECT_EQ(Counted::Alive(), 0);
}

Task<int> FailAfterAFrame() {
  co_await engine::NextFrame();
  throw std::runtime_error("no card");
}

Task<> CatchFromAwaited(std::string* caught) {
  try {
    co_await FailAfterAFrame();
  } catch (const std::exception& e) {
    *caught = e.what();
  }
}

TEST_F(Steps, FaultInAnAwaitedStepIsRethrownToTheAwaitingStep) {
  std::string caught;
  engine::Spawn(CatchFromAwaited(&caught));
  t.Frames(1);
  EXPECT_EQ(caught, "no card");
  // The awaiting step caught the fault, so it never reached the spawned step's end, where it would
  // have been logged.
  EXPECT_TRUE(engine::Log::All().empty());
}

// With 0 waits the throw happens during the call, before anything has been suspended; with 2 it
// happens inside the frame loop. Both have to reach the awaiting step in the same way.
Task<> FailAt(int waitsBefore) {
  for (int i = 0; i < waitsBefore; ++i) co_await engine::NextFrame();
  throw std::runtime_error("boom");
}

Task<> AwaitFailing(int waitsBefore, bool* after) {
  co_await FailAt(waitsBefore);
  *after = true;
}

class SpawnedFault : public Steps, public ::testing::WithParamInterface<int> {};

TEST_P(SpawnedFault, FaultInASpawnedStepEndsThatStepIsLoggedAndTheGameGoesOn) {
  const int waitsBefore = GetParam();
  bool after = false;
  int neighbour = 0;
  engine::Spawn(CountFrames(&neighbour, 4));
  engine::Spawn(AwaitFailing(waitsBefore, &after));
  t.Frames(4);
  EXPECT_FALSE(after);
  // The fault passes through two steps but is logged once, for the spawned one.
  EXPECT_THAT(engine::Log::All(), ::testing::ElementsAre("step failed: boom"));
  EXPECT_EQ(neighbour, 4);
  EXPECT_EQ(Owned(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterItsFirstWait, SpawnedFault, ::testing::Values(0, 2));

Task<> WaitOnThrowingCondition(int* calls, bool* after) {
  auto condition = [calls]() -> bool {
    // The first test is made by the call and the next two in frames 1 and 2, so the throw comes in
    // frame 2 and the later frames must leave the count at 3.
    if (++*calls == 3) throw std::out_of_range("seat 3");
    return false;
  };
  co_await engine::WaitUntil(condition);
  *after = true;
}

TEST_F(Steps, FaultInAWaitConditionEndsThatStepOnly) {
  int calls = 0, neighbour = 0;
  bool after = false;
  engine::Spawn(WaitOnThrowingCondition(&calls, &after));
  engine::Spawn(CountFrames(&neighbour, 5));
  t.Frames(5);
  EXPECT_EQ(calls, 3) << "the condition is not tested again";
  EXPECT_FALSE(after);
  EXPECT_EQ(neighbour, 5);
  EXPECT_THAT(engine::Log::All(), ::testing::ElementsAre("step failed: seat 3"));
  EXPECT_EQ(Owned(), 0u);
}

// Suspended for good, holding a counted local in each frame of the chain.
Task<> HoldForever(int kind, bool* resumed) {
  // This local lives in the suspended frame, so the count of living instances falls only when that
  // frame is really destroyed.
  Counted local;
  switch (kind) {
    // An hour of game time is far beyond the few frames that the tests run.
    case 0: co_await engine::Delay(3'600'000); break;
    case 1: co_await engine::NextFrame(); co_await engine::Delay(3'600'000); break;
    default: {
      auto never = [] { return false; };
      co_await engine::WaitUntil(never);
    }
  }
  *resumed = true;
}

Task<> HoldThroughChild(bool* resumed) {
  Counted local;
  co_await HoldForever(0, resumed);
  *resumed = true;
}

// A component that keeps its own step instead of spawning it.
struct StepKeeper : engine::ComponentOf<StepKeeper> {
  // The component owns this step through the member, so it ends with the component and not through
  // the engine's list of spawned steps.
  Task<> step;
};

TEST(StepShutdown, DestroyingTheEngineDestroysEverySuspendedStepAndItsLocals) {
  Counted::Reset();
  bool resumed = false;
  {
    TestEngine t;
    for (int kind = 0; kind < 3; ++kind) engine::Spawn(HoldForever(kind, &resumed));
    engine::Spawn(HoldThroughChild(&resumed));
    t.engine.Root().AddComponent<StepKeeper>()->step = HoldForever(0, &resumed);
    t.engine.StartScene();
    t.Frames(3);
    // Three spawned steps hold one each, the chain holds two (parent and child), and the
    // component's step holds one.
    EXPECT_EQ(Counted::constructed, 6);
    EXPECT_EQ(Counted::Alive(), 6);
  }
  EXPECT_EQ(Counted::Alive(), 0);
  EXPECT_FALSE(resumed);
}

TEST_F(Steps, DroppingAKeptStepWhileItWaitsUnregistersItsWait) {
  bool resumed = false;
  {
    Task<> kept = HoldForever(2, &resumed);
    EXPECT_EQ(t.engine.Steps().WaitingCount(), 1u);
  }
  // Destroying the task has to take its wait out of the engine as well, or the next frame would
  // test a condition whose frame no longer exists.
  EXPECT_EQ(t.engine.Steps().WaitingCount(), 0u);
  EXPECT_EQ(Counted::Alive(), 0);
  t.Frames(2);
  EXPECT_FALSE(resumed);
}

// One step, due in the same frame as another, drops the other's kept step.
Task<> DropOther(int kind, std::optional<Task<>>* other) {
  if (kind == 0) co_await engine::Delay(100);
  if (kind == 1) co_await engine::NextFrame();
  if (kind == 2) {
    // This is false at frame 0, where the step is started, and true from frame 1 on. A condition
    // that held at once would not wait at all.
    auto always = [] { return engine::Time::FrameCount() > 0; };
    co_await engine::WaitUntil(always);
  }
  other->reset();
}

Task<> NoteWhenDue(int kind, bool* resumed) {
  if (kind == 0) co_await engine::Delay(100);
  if (kind == 1) co_await engine::NextFrame();
  if (kind == 2) {
    auto always = [] { return engine::Time::FrameCount() > 0; };
    co_await engine::WaitUntil(always);
  }
  *resumed = true;
}

class SameFrame : public Steps, public ::testing::WithParamInterface<int> {};

TEST_P(SameFrame, StepDroppedByAnotherDueInTheSameFrameDoesNotResume) {
  const int kind = GetParam();
  bool resumed = false;
  std::optional<Task<>> other;
  // The dropping step begins to wait first and so is resumed first, while the other is due in the
  // same frame but has not had its turn.
  engine::Spawn(DropOther(kind, &other));
  other.emplace(NoteWhenDue(kind, &resumed));
  t.Frames(10);
  EXPECT_FALSE(other);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(t.engine.Steps().WaitingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DelayNextFrameCondition, SameFrame, ::testing::Values(0, 1, 2));

// Counts the frames it waits through, one wait of the given kind each.
Task<> CountWaits(int kind, int* waits) {
  // The loop has no end of its own; it stops when the owner destroys the task.
  for (;;) {
    if (kind == 1) co_await engine::NextFrame();
    if (kind == 2) {
      // The frame number is captured anew for every wait, so the condition is false when first
      // tested and true one frame later. If it were true at once, the loop would never suspend.
      auto nextFrame = [began = Time::FrameCount()] { return Time::FrameCount() > began; };
      co_await engine::WaitUntil(nextFrame);
    }
    ++*waits;
  }
}

// The waits of one kind form a list: taking one out of its middle, or off
// either end, leaves the others waiting and resumed in every frame.
class WaitList : public Steps, public ::testing::WithParamInterface<int> {};

TEST_P(WaitList, StepsDroppedFromAnywhereInTheListLeaveTheOthersWaiting) {
  const int kind = GetParam();
  int waits[4] = {};
  std::optional<Task<>> kept[4];
  for (int i = 0; i < 4; ++i) kept[i].emplace(CountWaits(kind, &waits[i]));
  t.Frames(2);
  // This removes one from the middle, then one end, then the other, until only step 2 is left.
  for (int dropped : {1, 3, 0}) {
    kept[dropped].reset();
    const int before = waits[2];
    t.Frames(2);
    EXPECT_EQ(waits[2], before + 2) << "after dropping step " << dropped;
  }
  EXPECT_EQ(t.engine.Steps().WaitingCount(), 1u);
  kept[2].reset();
  EXPECT_EQ(t.engine.Steps().WaitingCount(), 0u);
  t.Frames(2);
  // All have 2 waits after the first two frames, and every drop is followed by two more frames.
  // Step 1 therefore stops at 2, step 3 at 4, step 0 at 6 and step 2 at 8.
  EXPECT_THAT(waits, ::testing::ElementsAre(6, 2, 8, 4)) << "none was resumed once dropped";
}

INSTANTIATE_TEST_SUITE_P(NextFrameCondition, WaitList, ::testing::Values(1, 2));

Task<> NoteOrder(int64_t ms, int id, std::vector<int>* order) {
  co_await engine::Delay(ms);
  order->push_back(id);
}

TEST_F(Steps, StepsDueInTheSameFrameResumeByDueTimeThenInTheOrderTheyBeganWaiting) {
  std::vector<int> order;
  engine::Spawn(NoteOrder(40, 1, &order));
  engine::Spawn(NoteOrder(35, 2, &order));
  engine::Spawn(NoteOrder(40, 3, &order));
  // Frame 2 is at 33.3 ms and frame 3 at 50 ms, so all three fall due in frame 3. The 35 ms step
  // goes first although it began second, and the two of 40 ms keep their starting order.
  t.Frames(3);
  EXPECT_THAT(order, ::testing::ElementsAre(2, 1, 3));
}

}  // namespace

// Tweens: on scaled game time, default easing, exact end value and completion,
// and silence once their node is gone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestScene.h"

using engine::Node;
using engine::Vec2;

namespace {

// The card starts at world x 100 with a scale of 1, which the progress formulas of the tween kinds
// rely on, and 60 frames make one second at the normal time scale. t has to stay declared before
// tweens, because the reference binds to its engine during construction.
struct Tweening : ::testing::Test {
  TestEngine t;
  engine::Tweens& tweens = t.engine.Tweening();
  Node* card = nullptr;
  int completions = 0;
  // Empty until a completion runs, so a tween that never ends cannot pass for one that ended at
  // frame 0.
  std::optional<uint64_t> completedAt;
  void SetUp() override {
    card = t.engine.Root().AddChild("card");
    card->Rect().SetFixed({0, 0}, {100, 100}, {50, 80});
  }
  engine::TweenOptions Counting() {
    engine::TweenOptions o;
    o.onComplete = [this] { ++completions; completedAt = engine::Time::FrameCount(); };
    return o;
  }
};

// One kind of tween, and how far along it is (0 at the start, 1 at the end).
struct TweenKind {
  const char* name;
  std::function<void(Tweening&, float seconds, engine::TweenOptions)> start;
  std::function<float(Tweening&)> progress;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of its raw bytes.
void PrintTo(const TweenKind& k, std::ostream* os) { *os << k.name; }

// The lambdas in the parameter list capture nothing and exist before any fixture does, so the
// Float kind needs a target outside the fixture.
float floatTarget = 0;

// Adds only the parameter interface to the fixture; TestWithParam would bring in a second Test
// base.
class EachKind : public Tweening, public ::testing::WithParamInterface<TweenKind> {};

TEST_P(EachKind, OneSecondTweenEasesOutAndCompletesOnFrameSixty) {
  // Shared by the whole process, so a value left from an earlier run has to be cleared.
  floatTarget = 0;
  GetParam().start(*this, 1.0f, Counting());
  EXPECT_FLOAT_EQ(GetParam().progress(*this), 0) << "the start value is kept until the next frame";

  t.Frames(30);
  EXPECT_NEAR(GetParam().progress(*this), engine::Evaluate(engine::kDefaultEase, 0.5f), 1e-4f);
  // A linear tween would stand at 0.5 here.
  EXPECT_NEAR(GetParam().progress(*this), 0.75f, 1e-4f) << "the default curve eases out";

  // Brings the count to 59 frames, one short of the full second.
  t.Frames(29);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(GetParam().progress(*this), 1);
  t.Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedAt, 60u);
  EXPECT_FLOAT_EQ(GetParam().progress(*this), 1) << "the end value is set exactly";
  EXPECT_EQ(tweens.RunningCount(), 0u);

  // Runs on past the end to catch a callback that fires twice.
  t.Frames(5);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    MoveScaleFloat, EachKind,
    ::testing::Values(
        TweenKind{"Move",
                  [](Tweening& f, float s, engine::TweenOptions o) {
                    f.tweens.Move(f.card, {500, 900}, s, std::move(o));
                  },
                  [](Tweening& f) { return (f.card->WorldPosition().x - 100) / 400; }},
        TweenKind{"Scale",
                  [](Tweening& f, float s, engine::TweenOptions o) {
                    f.tweens.Scale(f.card, {3, 3}, s, std::move(o));
                  },
                  [](Tweening& f) { return (f.card->Rect().localScale.y - 1) / 2; }},
        TweenKind{"Fly",
                  [](Tweening& f, float s, engine::TweenOptions o) {
                    // Only the scale is read here; the place that Fly reaches is compared in the
                    // next test.
                    f.tweens.Fly(f.card, {500, 900}, {3, 3}, s, std::move(o));
                  },
                  [](Tweening& f) { return (f.card->Rect().localScale.y - 1) / 2; }},
        TweenKind{"Float",
                  [](Tweening& f, float s, engine::TweenOptions o) {
                    f.tweens.Float(f.card, [] { return floatTarget; }, [](float v) { floatTarget = v; }, 10, s,
                                   std::move(o));
                  },
                  [](Tweening&) { return floatTarget / 10; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweening, FlyStepsAsAScaleAndAMoveStartedTogether) {
  // Under a scaled, offset parent, so that a step's place goes through the
  // parent's transform; compared bit for bit at every frame.
  Node* table = t.engine.Root().AddChild("table");
  table->Rect().SetFixed({0.5f, 0.5f}, {30, 40}, {400, 300});
  table->SetLocalScale({0.8f, 1.3f});
  Node* flown = table->AddChild("flown");
  Node* paired = table->AddChild("paired");
  for (Node* n : {flown, paired}) {
    n->Rect().SetFixed({0.3f, 0.6f}, {7, 11}, {60, 90}, {0.2f, 0.9f});
    n->SetLocalScale({1.1f, 0.9f});
  }
  // Fly adds 1 and Move adds 10, so 11 means that each completed exactly once; 2 or 20 would show
  // a repeated callback.
  int landed = 0;
  tweens.Fly(flown, {333.3f, 77.7f}, {0.45f, 0.7f}, 0.37f, {engine::Ease::OutBack, [&] { landed += 1; }});
  tweens.Scale(paired, {0.45f, 0.7f}, 0.37f, {engine::Ease::OutBack, {}});
  tweens.Move(paired, {333.3f, 77.7f}, 0.37f, {engine::Ease::OutBack, [&] { landed += 10; }});
  for (int frame = 1; frame <= 25; ++frame) {
    t.Frames(1);
    ASSERT_EQ(flown->WorldPosition(), paired->WorldPosition()) << "frame " << frame;
    ASSERT_EQ(flown->Rect().localScale, paired->Rect().localScale) << "frame " << frame;
    // 0.37 s at 60 frames a second is 22.2 frames, so both tweens are still running after frame 22
    // and end in frame 23.
    ASSERT_EQ(landed, frame < 23 ? 0 : 11) << "frame " << frame;
  }
}

TEST_F(Tweening, MoveEndsExactlyOnItsTarget) {
  tweens.Move(card, {500, 900}, 0.25f);
  t.Frames(15);
  EXPECT_EQ(card->WorldPosition(), (Vec2{500, 900}));
}

TEST_F(Tweening, TweenRunsOnScaledGameTime) {
  // At double speed each frame passes 1/30 s of game time, so the one-second tween takes 30
  // frames.
  t.engine.SetTimeScale(2);
  tweens.Scale(card, {2, 2}, 1.0f, Counting());
  t.Frames(30);
  EXPECT_EQ(completedAt, 30u);
}

TEST_F(Tweening, TweenOnADestroyedNodeStopsSilently) {
  tweens.Move(card, {500, 900}, 1.0f, Counting());
  t.Frames(10);
  card->Destroy();
  // Runs well past frame 60, where the tween would have completed had the node lived.
  t.Frames(100);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(Tweening, TweenMadeDuringAFrameFirstAdvancesInTheNextOne) {
  t.Frames(10);
  tweens.Scale(card, {2, 2}, 1.0f, Counting());
  t.Frames(60);
  // The first step falls in frame 11 and the sixtieth in frame 70; a step in the frame already run
  // would give 69.
  EXPECT_EQ(completedAt, 70u);
}

TEST_F(Tweening, CompletionMayChainTheNextTween) {
  engine::TweenOptions chain;
  // The first move ends in frame 30 and its callback adds the second, which takes its 30 steps in
  // frames 31 to 60. Only the second one counts a completion.
  chain.onComplete = [this] { tweens.Move(card, {100, 100}, 0.5f, Counting()); };
  tweens.Move(card, {500, 900}, 0.5f, std::move(chain));
  t.Frames(60);
  EXPECT_EQ(completedAt, 60u);
  EXPECT_EQ(card->WorldPosition(), (Vec2{100, 100}));
}

TEST_F(Tweening, TweensStartedFromInsideATweenStepBeginInTheNextFrame) {
  // Tweens ahead of the driver finish one per frame, so the list is being
  // compacted while the driver's steps make it grow past its capacity.
  Node* other = t.engine.Root().AddChild("other");
  // The k-th of these lasts k frames, so one drops out in each of frames 1 to 40.
  for (int k = 1; k <= 40; ++k) tweens.Scale(other, {2, 2}, k / 60.0f);
  int steps = 0;
  float driven = 0;
  // Serves as the setter of the driving Float tween but ignores the value: its job is to add
  // tweens while the list is being stepped. It adds 8 in step 1, 16 in step 2 and 320 in step 40,
  // 6560 in all, then stops so that the list can drain.
  auto startMore = [&](float) {
    if (++steps > 40) return;
    for (int i = 0; i < 8 * steps; ++i) tweens.Scale(card, {2, 2}, 2.0f);
  };
  tweens.Float(card, [&] { return driven; }, startMore, 1, 1.0f, Counting());
  t.Frames(1);
  EXPECT_EQ(card->Rect().localScale, (Vec2{1, 1})) << "the new ones wait for the next frame";
  t.Frames(59);
  EXPECT_EQ(completedAt, 60u);
  // The last batch starts in frame 40 and needs 120 frames, so it is done by frame 160; this runs
  // to 180.
  t.Frames(120);
  EXPECT_EQ(card->Rect().localScale, (Vec2{2, 2}));
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

}  // namespace

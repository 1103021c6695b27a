// A node kept in the band between two stacks follows its parent's height,
// whichever rectangle on the way up moved it, and however long the layout
// moved on elsewhere first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "scene/FitBetween.h"
#include "tests/support/TestScene.h"

using engine::Node;

namespace {

TEST(FitBetween, FollowsTheParentsHeightWhereverOnTheWayUpItChanged) {
  TestEngine t;
  Node* screen = t.engine.Root().AddChild("Screen");
  screen->Rect().sizeDelta = {540, 960};
  Node* panel = screen->AddChild("Panel");
  panel->Rect().SetStretch();
  Node* other = screen->AddChild("Other");
  Node* box = panel->AddChild("Box");
  box->Rect().sizeDelta = {400, 400};
  auto* fit = box->AddComponent<scene::FitBetween>();
  fit->bottomTaken = 300;
  fit->topTaken = 300;
  t.engine.StartScene();
  t.Frames(1);
  auto scale = [&] { return box->Rect().localScale.y; };
  EXPECT_FLOAT_EQ(scale(), 360.0f / 400.0f);

  struct Step {
    const char* what;
    std::function<void()> change;
    float height;  // the parent's, after the change
  };
  const Step steps[] = {
      {"elsewhere", [&] { other->Rect().sizeDelta = {10, 10}; }, 960},
      {"the parent itself", [&] { panel->Rect().SetFixed({0, 0}, {0, 0}, {540, 800}, {0, 0}); }, 800},
      {"elsewhere again", [&] { other->Rect().sizeDelta = {20, 20}; }, 800},
      {"the parent back to stretching", [&] { panel->Rect().SetStretch(); }, 960},
      {"the screen above the parent", [&] { screen->Rect().sizeDelta = {540, 1000}; }, 1000},
  };
  for (const Step& step : steps) {
    t.Frames(3);
    step.change();
    t.Frames(1);
    EXPECT_FLOAT_EQ(scale(), std::clamp((step.height - 600) / 400, 0.4f, 1.0f)) << step.what;
  }
}

}  // namespace

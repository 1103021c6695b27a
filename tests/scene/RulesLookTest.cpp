// Draws the rules panel in scripts that lay out differently (Latin, Arabic,
// Thai, Han); with BT_SCREENSHOT_DIR set the frames are saved there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/OffscreenRenderer.h"
#include "platform/ui/ScrollRect.h"
#include "tests/scene/RulesScene.h"

namespace {

void Save(engine::Engine& e, const std::string& name) {
  if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir)
    engine::SaveScreenshot(e, std::string(dir) + "/" + name + ".png", 540, 960);
}

class RulesLook : public ::testing::TestWithParam<int> {};

TEST_P(RulesLook, TheTextWrapsInsideTheViewAndScrollsToItsEnd) {
  RulesScene game;
  // Measured with the real fonts from the start, as in the window.
  engine::OffscreenRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.Ok());
  TeachPanelObj* panel = game.Open(GetParam());
  engine::Node* view = panel->content->Parent();
  engine::Node* text = panel->contentText->node();
  EXPECT_GT(panel->content->Size().y, view->Size().y) << "the rules should need scrolling";
  EXPECT_LE(text->WorldRect().width, view->WorldRect().width);
  Save(game.Engine(), "rules-" + std::to_string(GetParam()) + "-top");

  view->GetComponent<engine::ScrollRect>()->ScrollBy({0, 1e6f});
  game.Frames(1);
  EXPECT_NEAR(panel->content->WorldRect().y, view->WorldRect().y, 1.0f) << "the end of the text reaches the view";
  Save(game.Engine(), "rules-" + std::to_string(GetParam()) + "-end");
}

// English, Arabic, Thai, Simplified Chinese.
INSTANTIATE_TEST_SUITE_P(Scripts, RulesLook, ::testing::Values(0, 1, 8, 14));

}  // namespace

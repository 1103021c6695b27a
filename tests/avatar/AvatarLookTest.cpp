// Renders the editor with the colour wheel closed and open; with
// BT_SCREENSHOT_DIR set the frames are saved there as PNGs to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/OffscreenRenderer.h"
#include "tests/avatar/AvatarEditorScene.h"

namespace {

void Save(engine::Engine& e, const std::string& name) {
  if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir)
    engine::SaveScreenshot(e, std::string(dir) + "/" + name + ".png", 1080, 1920);
}

// Inside the canvas and clear of the top bar.
void ExpectOnScreen(const engine::Rect& r, float topBar) {
  EXPECT_GE(r.x, 0);
  EXPECT_GE(r.y, 0);
  EXPECT_LE(r.x + r.width, engine::Engine::kCanvasWidth);
  EXPECT_LE(r.y + r.height, engine::Engine::kCanvasHeight - topBar);
}

TEST(AvatarLook, TheBoxFitsTheCanvasWithTheWheelClosedAndOpen) {
  AvatarEditorScene s;
  s.editor->ShowPanel(true);
  s.SelectPart(1);
  s.Frames(2);
  engine::Node* box = s.editor->node()->Find("Box");
  const float topBar = s.game.scene.table.topBar->Size().y;
  const engine::Rect closed = box->WorldRect();
  ExpectOnScreen(closed, topBar);
  Save(s.game.Engine(), "avatar-editor");

  s.editor->ShowColorWheelPanel();
  s.Frames(2);
  const engine::Rect open = box->WorldRect();
  ExpectOnScreen(open, topBar);
  EXPECT_EQ(open.height - closed.height, 850 - 480) << "the box follows the body";
  const engine::Rect square = s.Square()->node()->WorldRect();
  EXPECT_EQ(square.width, 320) << "a layout unit is a texel";
  EXPECT_EQ(square.height, 320);
  Save(s.game.Engine(), "avatar-editor-wheel");
}

}  // namespace

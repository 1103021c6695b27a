#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/OffscreenRenderer.h"
#include "tests/render/SampleScenes.h"
#include "tests/support/TestScene.h"

// Draws the language scene and keeps it as a PNG for a person to look at:
// $BLUFF_TABLE_RENDER_OUT, else the system's temporary folder.
TEST(LanguageScene, RendersEveryLanguageToAPng) {
  TestEngine t;
  render_test::BuildLanguageScene(t.engine.Root());
  const char* out = std::getenv("BLUFF_TABLE_RENDER_OUT");
  std::string path = out ? out : (std::filesystem::temp_directory_path() / "bluff-table-languages.png").string();
  engine::OffscreenRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.Ok());
  EXPECT_TRUE(renderer.SavePng(t.engine, path));
  EXPECT_TRUE(std::filesystem::exists(path));
}

// An idle game holds only the faces it has drawn with; opening the settings,
// a tap away from the language list that names every language in its own
// script, opens every face in the background.
#include <gtest/gtest.h>

#include "platform/headless/OffscreenRenderer.h"
#include "platform/sdl/FontLibrary.h"
#include "table/MyButton.h"
#include "tests/support/TestGame.h"

namespace {

using engine::text::Face;
using engine::text::FontLibrary;

TEST(FontWarming, EveryFaceOpensOnlyOnceTheSettingsAreOpened) {
  TestGame game;
  engine::OffscreenRenderer renderer;
  renderer.Render(game.Engine());
  FontLibrary& fonts = FontLibrary::Shared();
  const size_t drawnWith = fonts.OpenFontCount();
  game.Frames(120);
  renderer.Render(game.Engine());
  EXPECT_EQ(fonts.OpenFontCount(), drawnWith) << "an idle table opens no other face";

  game.Engine().Root().FindDeep("TopBar")->Find("Settings")->GetComponent<MyButton>()->Press();
  fonts.WaitUntilWarmed();
  size_t available = 0;
  for (Face face : {Face::Latin, Face::Arabic, Face::Thai, Face::CjkKorean, Face::CjkJapanese, Face::CjkSimplified,
                    Face::CjkTraditional})
    for (bool bold : {false, true}) available += fonts.File(face, bold).found ? 1 : 0;
  EXPECT_GT(available, drawnWith) << "this machine has faces for more scripts than the table's";
  EXPECT_EQ(fonts.OpenFontCount(), available);
}

}  // namespace

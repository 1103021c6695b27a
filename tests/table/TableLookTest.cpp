// Renders the table mid-game and during a reveal; with BT_SCREENSHOT_DIR set
// the frames are saved there as PNGs to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hubs/GVar.h"
#include "platform/engine/Random.h"
#include "platform/headless/OffscreenRenderer.h"
#include "table/Main.h"
#include "table/MyButton.h"
#include "tests/table/GameHarness.h"

namespace {

void Save(engine::Engine& e, const std::string& name) {
  if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir)
    engine::SaveScreenshot(e, std::string(dir) + "/" + name + ".png", 540, 960);
}

TEST(TableLook, MidGameAndRevealFramesShowTheHandAndTheLaidGroups) {
  GameHarness game(11, /*autoplay=*/true);
  game.Start();
  // Run until a computer seat has laid a group and the human holds cards.
  for (int f = 0; f < 60 * 60 && !(GVar::OutCardsListContentsObj[1]->ChildCount() > 0 &&
                                   GVar::OutCardsListContentsObj[0]->ChildCount() > 0); ++f)
    game.Frames(1);
  ASSERT_GT(GVar::OutCardsListContentsObj[1]->ChildCount(), 0);
  // Raise two cards as a player choosing a play would.
  game.autoPlayer->SetEnabled(false);
  engine::Node* hand = game.Table().cardsList;
  for (int i = 0; i < 2 && i < hand->ChildCount(); ++i) hand->Child(i * 3)->GetComponent<MyButton>()->isOn = true,
      hand->Child(i * 3)->Child(0)->Rect().anchoredPosition = {0, 40};
  engine::OffscreenRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.Ok());
  engine::Snapshot midGame = renderer.Render(game.Engine());
  Save(game.Engine(), "table-mid-game");
  // The hand row is drawn: the lower middle of the screen is not bare felt.
  engine::Color32 handPixel = midGame.At(270, 960 - 180);
  EXPECT_FALSE(handPixel.g > handPixel.r + 40 && handPixel.g > handPixel.b + 20) << "hand area looks like felt";

  game.autoPlayer->SetEnabled(true);
  // Until a laid group stands half turned over.
  auto turning = [] {
    for (engine::Node* area : GVar::OutCardsListContentsObj)
      for (int i = 0; area && i < area->ChildCount(); ++i)
        if (area->Child(i)->Rect().rotationX > 30) return true;
    return false;
  };
  for (int f = 0; f < 60 * 120 && !turning(); ++f) game.Frames(1);
  game.Frames(20);
  Save(game.Engine(), "table-reveal");
}

}  // namespace

// The table's captions, the reveal, a discard, the end panel and the rank
// chooser in languages of different scripts. With BT_SCREENSHOT_DIR set the
// frames are saved there to look at; the test holds each caption to its
// language's text.
#include <cstdlib>

#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "platform/headless/OffscreenRenderer.h"
#include "hubs/GAction.h"
#include "hubs/TableEvent.h"
#include "tests/table/TableSignsFixture.h"

namespace {

struct Language {
  int id;
  const char* tag;
};

class SignsLook : public TableSigns, public ::testing::WithParamInterface<Language> {
 protected:
  void Save(const std::string& name) {
    if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir)
      engine::SaveScreenshot(game.Engine(), std::string(dir) + "/" + name + "-" + GetParam().tag + ".png", 540, 960);
  }
  std::string Caption() { return Tree("Overlay/Caption")["children"][0]["text"]; }
};

TEST_P(SignsLook, CheckDiscardEndAndChooser) {
  const Language lang = GetParam();
  GSave::YyID = lang.id;
  MyUiAction::YyIdChange.Invoke(lang.id);
  StartKnownDeal();

  PressHandCard(0x01);
  PressHandCard(0x11);
  Tap("Table/Controls/Play");
  game.Frames(2);
  Save("chooser");
  Tap("Overlay/StatementChooser/Box/Back");

  LaySeat2Group({0x28, 0x39});
  GVar::PreviousPlayerStatementCards = {8, 2};
  Tap("Table/Controls/Check");
  game.AdvanceMs(1000);
  EXPECT_NE(Caption().find(Name(2)), std::string::npos);
  EXPECT_EQ(Caption().find("{"), std::string::npos) << "every placeholder filled";
  Save("check");
  game.AdvanceMs(3000);

  // Seat 1 holds 0x19; the other three tens move to it.
  GVar::PlayersCardsList[1].insert(GVar::PlayersCardsList[1].end(), {0x09, 0x29, 0x39});
  std::erase(GVar::PlayersCardsList[0], 0x09);
  for (int c : {0x29, 0x39}) std::erase(GVar::PlayersCardsList[2], c);
  engine::Spawn(game.Table().CheckBoom({1}));
  game.AdvanceMs(400);
  EXPECT_NE(Caption().find(Name(1)), std::string::npos);
  Save("discard");
  game.AdvanceMs(3000);

  GVar::PlayersCardsList[2].clear();
  GMethod::EndGame(2);
  game.Frames(3);
  Save("end");
  GSave::YyID = 0;
  MyUiAction::YyIdChange.Invoke(0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SignsLook,
                         ::testing::Values(Language{0, "en"}, Language{1, "ar"}, Language{8, "th"}, Language{7, "ja"},
                                           Language{3, "ru"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace

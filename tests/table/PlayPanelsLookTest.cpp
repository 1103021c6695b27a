// The settings rows, the round's history and the statistics panel in
// languages of different scripts, and the table with the four-colour deck.
// With BT_SCREENSHOT_DIR set the frames are saved there to look at; the
// test holds every label to its language and every history line to its
// filled-in places.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hubs/GSave.h"
#include "language/MyText.h"
#include "hubs/MyUiAction.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/ui/PanelGroup.h"
#include "shell/OptionPanel.h"
#include "shell/PlaySettings.h"
#include "hubs/GVar.h"
#include "table/MyButton.h"
#include "table/RoundHistory.h"
#include "tests/table/GameHarness.h"

namespace {

struct Language { int id; const char* tag; };

void Save(engine::Engine& e, const std::string& name) {
  if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir)
    engine::SaveScreenshot(e, std::string(dir) + "/" + name + ".png", 720, 1280);
}

void Press(engine::Engine& e, const std::string& path) {
  engine::Node* node = e.Root().Find(path);
  ASSERT_NE(node, nullptr) << path;
  node->GetComponent<MyButton>()->Press();
}

// Every translated label under `panel` shows its text in language `id`.
void ExpectTranslated(engine::Node* panel, int id, int atLeast) {
  std::vector<MyText*> texts;
  panel->GetComponentsInChildren(texts);
  int translated = 0;
  for (MyText* t : texts) {
    if (t->yykey.empty()) continue;
    auto it = GVar::YyDictionary->find(t->yykey);
    ASSERT_NE(it, GVar::YyDictionary->end()) << t->yykey;
    EXPECT_EQ(t->text, it->second[static_cast<size_t>(id)]) << t->yykey;
    ++translated;
  }
  EXPECT_GE(translated, atLeast);
}

class PlayPanelsLook : public ::testing::TestWithParam<Language> {};

TEST_P(PlayPanelsLook, SettingsHistoryAndStatisticsReadInEveryScript) {
  const Language lang = GetParam();
  GameHarness game(11, /*autoplay=*/true);
  GSave::YyID = lang.id;
  MyUiAction::YyIdChange.Invoke(lang.id);
  game.Start();
  game.AdvanceMs(40000);
  engine::Engine& e = game.Engine();

  e.Root().FindDeep("OptionPanel")->GetComponent<OptionPanel>()->ShowPanel(true);
  Press(e, "SafeArea/BannerPanel/Overlay/OptionPanel/Box/Rows/Speed/Control/Option1");
  Press(e, "SafeArea/BannerPanel/Overlay/OptionPanel/Box/Rows/ReduceMotion/Control/Switch");
  game.Frames(2);
  ExpectTranslated(e.Root().Find("SafeArea/BannerPanel/Overlay/OptionPanel"), lang.id, 16);
  Save(e, std::string("play-settings-") + lang.tag);
  Press(e, "SafeArea/BannerPanel/Overlay/OptionPanel/Box/Rows/Statistics/Button");
  game.Frames(2);
  ExpectTranslated(e.Root().Find("SafeArea/BannerPanel/Overlay/StatisticsPanel"), lang.id, 12);
  Save(e, std::string("play-statistics-") + lang.tag);
  Press(e, "SafeArea/BannerPanel/Overlay/StatisticsPanel/Box/Reset");
  game.Frames(2);
  Save(e, std::string("play-statistics-reset-") + lang.tag);
  Press(e, "SafeArea/BannerPanel/Overlay/ResetStatisticsPanel/Box/Cancel");
  Press(e, "SafeArea/BannerPanel/Overlay/StatisticsPanel/Box/Close");
  e.Root().FindDeep("OptionPanel")->GetComponent<OptionPanel>()->ShowPanel(false);
  PlaySettings::SetGameSpeed(0);
  PlaySettings::SetReduceMotion(false);

  Press(e, "SafeArea/BannerPanel/Overlay/History");
  game.Frames(2);
  // It opens whoever's turn it is.
  ASSERT_TRUE(e.Root().Find("SafeArea/BannerPanel/Overlay/HistoryPanel")->GetComponent<engine::PanelGroup>()->blocksRaycasts);
  ExpectTranslated(e.Root().Find("SafeArea/BannerPanel/Overlay/HistoryPanel"), lang.id, 2);
  std::vector<std::string> lines = RoundHistory::Lines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_EQ(line.find('{'), std::string::npos) << line;
  Save(e, std::string("play-history-") + lang.tag);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayPanelsLook,
                         ::testing::Values(Language{0, "en"}, Language{1, "ar"}, Language{8, "th"}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(FourColourLook, TheTableShowsTheFourColourDeck) {
  GameHarness game(11, /*autoplay=*/true);
  PlaySettings::SetFourColourDeck(true);
  game.Start();
  game.AdvanceMs(3000);
  Save(game.Engine(), "play-four-colour-table");
  // The rank chooser shows all thirteen ranks in one suit... and the
  // discard shows all four suits: look at both through the chooser's faces.
  PlaySettings::SetFourColourDeck(false);
  Save(game.Engine(), "play-two-colour-table");
}

}  // namespace

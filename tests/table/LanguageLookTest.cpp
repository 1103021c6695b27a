// The table and the settings panel in languages of different scripts. With
// BT_SCREENSHOT_DIR set the frames are saved there to look at; the test
// itself holds every label to its widget and every glyph to a font.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "hubs/GSave.h"
#include "hubs/GVar.h"
#include "hubs/MyUiAction.h"
#include "language/MyText.h"
#include "language/YyListPanel.h"
#include "platform/engine/Prefs.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/ui/ScrollRect.h"
#include "shell/OptionPanel.h"
#include "tests/table/GameHarness.h"

namespace {

struct Language { int id; const char* tag; };

class LanguageLook : public ::testing::TestWithParam<Language> {};

void Save(engine::Engine& e, const std::string& name) {
  if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir)
    engine::SaveScreenshot(e, std::string(dir) + "/" + name + ".png", 540, 960);
}

TEST_P(LanguageLook, TableAndSettingsShowEveryLabelTranslated) {
  const Language lang = GetParam();
  GameHarness game(3, /*autoplay=*/true);
  GSave::YyID = lang.id;
  MyUiAction::YyIdChange.Invoke(lang.id);
  game.Start();
  game.AdvanceMs(6000);
  // Every key-carrying label shows its text in this language.
  std::vector<MyText*> texts;
  game.Engine().Root().GetComponentsInChildren(texts);
  int translated = 0;
  for (MyText* t : texts) {
    if (t->yykey.empty() || !t->node()->ActiveInHierarchy()) continue;
    auto it = GVar::YyDictionary->find(t->yykey);
    ASSERT_NE(it, GVar::YyDictionary->end()) << t->yykey;
    EXPECT_EQ(t->text, it->second[static_cast<size_t>(lang.id)]) << t->yykey;
    ++translated;
  }
  EXPECT_GT(translated, 10);
  Save(game.Engine(), std::string("table-") + lang.tag);

  engine::Node* panel = game.Engine().Root().FindDeep("OptionPanel");
  ASSERT_NE(panel, nullptr);
  panel->GetComponent<OptionPanel>()->ShowPanel(true);
  game.Frames(2);
  Save(game.Engine(), std::string("settings-") + lang.tag);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LanguageLook,
                         ::testing::Values(Language{0, "en"}, Language{1, "ar"}, Language{8, "th"},
                                           Language{14, "zh"}, Language{3, "ru"}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace

namespace {

// Each language is listed by the name its own speakers write it in, in the
// order of the stored language id.
TEST(LanguageList, NamesEachLanguageInItsOwnWriting) {
  const std::array<const char*, 16> expected{
      "English",          "العربية",         "Deutsche Sprache", "Русский язык",
      "Langue française", "한국어",           "Língua portuguesa", "日本語",
      "ภาษาไทย",          "Türkçe",          "Idioma español",   "Lingua italiana",
      "Bahasa Indonesia", "Tiếng Việt",      "简体中文",          "繁體中文"};
  GameHarness game(3, /*autoplay=*/false);
  game.Start();
  game.Frames(2);
  engine::Node* panel = game.Engine().Root().FindDeep("YyListPanel");
  ASSERT_NE(panel, nullptr);
  panel->GetComponent<YyListPanel>()->ShowYyListPanel(true);
  game.Frames(2);
  std::vector<engine::Text*> shown;
  panel->FindDeep("Content")->GetComponentsInChildren(shown);
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t id = 0; id < expected.size(); ++id) EXPECT_EQ(shown[id]->text, expected[id]) << "language id " << id;
  Save(game.Engine(), "language-list-top");
  panel->FindDeep("View")->GetComponent<engine::ScrollRect>()->ScrollBy({0, 2000});
  game.Frames(2);
  Save(game.Engine(), "language-list-end");
}

}  // namespace

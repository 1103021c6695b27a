/*
 * Starts a YyManager on small made-up tables and checks which language is chosen and what the
 * texts then show. The manager reads the stored id, builds the global dictionary from its asset,
 * binds the lookup and raises the language change that fills the text widgets. The stored id and
 * the table therefore have to be in place before Start(). The dictionary outlives a single
 * manager, which the tests with a second start rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "language/MyText.h"
#include "language/YyManager.h"
#include "platform/engine/Resources.h"
#include "tests/language/LanguageTestSupport.h"

namespace {

// English, then "L1" ... "L15".
std::string Row(const std::string& key, const std::string& english) {
  std::string line = key + "<=>" + english;
  // Row("k", "E") gives "k<=>E;L1:k;L2:k" and so on to "L15:k", sixteen texts in all, so a
  // looked-up text names its own language id. No line feed is added; callers join the rows.
  for (int id = 1; id < 16; ++id) line += ";L" + std::to_string(id) + ":" + key;
  return line;
}

class YyManagerTest : public SceneTest {
 protected:
  YyManager* AddManager(const std::string& asset, const std::string& text) {
    // The text is registered under the asset name that goes into `ta`, so no file is needed.
    engine::Resources::RegisterText(asset, text);
    auto* manager = AddNodeWith<YyManager>("YyManager");
    manager->ta = asset;
    return manager;
  }
  MyText* AddText(const std::string& key) {
    auto* text = AddNodeWith<MyText>("Text " + key);
    text->yykey = key;
    text->text = "authored";
    return text;
  }
};

TEST_F(YyManagerTest, FirstRunIsInEnglishAndWritesNoPreference) {
  AddManager("yy/first.txt", Row("你赢了", "You win"));
  MyText* text = AddText("你赢了");
  Start();
  EXPECT_EQ(GSave::YyID, 0);
  EXPECT_EQ(text->text, "You win");
  EXPECT_FALSE(engine::Prefs::HasKey("YYID"));
}

TEST_F(YyManagerTest, RestoresTheStoredLanguageAndLooksUpEveryText) {
  engine::Prefs::SetInt("YYID", 9);
  YyManager* manager = AddManager("yy/stored.txt", Row("你赢了", "You win") + "\n" + Row("你输了", "You lose"));
  MyText* win = AddText("你赢了");
  MyText* lose = AddText("你输了");
  MyText* missing = AddText("没有这个键");
  Start();
  EXPECT_EQ(GSave::YyID, 9);
  EXPECT_EQ(win->text, "L9:你赢了");
  EXPECT_EQ(lose->text, "L9:你输了");
  // A key the table lacks is shown as it is, in place of the authored text.
  EXPECT_EQ(missing->text, "没有这个键");
  EXPECT_TRUE(manager->ta.empty()) << "the asset is dropped once the table is built";
}

TEST_F(YyManagerTest, AStoredIdOutsideTheSixteenCountsAsNone) {
  engine::Resources::RegisterText("yy/range.txt", Row("语言", "Language"));
  // -1 and 16 are the nearest values outside 0 to 15. The manager is started by hand, without a
  // scene, so each value gets a fresh one.
  for (int stored : {-1, 16, 99}) {
    engine::Prefs::SetInt("YYID", stored);
    YyManager manager;
    manager.ta = "yy/range.txt";
    manager.Start();
    EXPECT_EQ(GSave::YyID, 0) << stored;
  }
}

TEST_F(YyManagerTest, ALaterStartKeepsTheFirstTableAndRaisesTheLanguageAgain) {
  AddManager("yy/one.txt", Row("你赢了", "first table"));
  Start();
  ASSERT_EQ(GVar::YyDictionary->size(), 1u);

  {
    // A second engine beside the first plays the later start; the dictionary is shared because it
    // lives in GVar.
    TestEngine second;
    engine::Resources::RegisterText("yy/two.txt", Row("你赢了", "second table") + "\n" + Row("你输了", "x"));
    auto* manager = second.engine.Root().AddChild("YyManager")->AddComponent<YyManager>();
    manager->ta = "yy/two.txt";
    auto* text = second.engine.Root().AddChild("Text")->AddComponent<MyText>();
    text->yykey = "你赢了";
    second.engine.StartScene();
    // The text is filled although no new table was built, so the language change was raised again.
    EXPECT_EQ(text->text, "first table");
    EXPECT_EQ(manager->ta, "yy/two.txt") << "the asset was not read";
  }
  // Still one key: the second asset has two, so it was neither swapped in nor merged.
  EXPECT_EQ(GVar::YyDictionary->size(), 1u);
}

TEST_F(YyManagerTest, BindsTheLookupAtCreationReplacingAnyOther) {
  int strayCalls = 0;
  // Bound before the manager exists. Start() looks up the text's key, so a count of zero shows
  // that this binding was replaced in time.
  MyUiAction::GetYyText = [&](MyText*, std::string, int) { ++strayCalls; };
  AddManager("yy/bind.txt", Row("关闭", "Close"));
  MyText* text = AddText("关闭");
  Start();
  EXPECT_EQ(strayCalls, 0);
  MyUiAction::GetYyText.Invoke(text, "关闭", 0);
  EXPECT_EQ(text->text, "Close");
  MyUiAction::GetYyText.Invoke(nullptr, "关闭", 0);  // no widget: nothing to do
}

TEST_F(YyManagerTest, AMalformedAssetLoadsWhatItCanAndSaysSoOnce) {
  engine::Prefs::SetInt("YYID", 3);
  AddManager("yy/bad.txt", "no separator here\n你赢了<=>You win;فزت\n" + Row("你输了", "You lose") + "\n");
  MyText* win = AddText("你赢了");
  MyText* lose = AddText("你输了");
  Start();
  EXPECT_EQ(win->text, "你赢了") << "a missing text shows the key";
  EXPECT_EQ(lose->text, "L3:你输了");
  EXPECT_EQ(CountLogLinesContaining("language table yy/bad.txt"), 1);
  EXPECT_EQ(CountLogLinesContaining("2 lines without \"<=>\" skipped (lines 1, 4)"), 1);
}

TEST_F(YyManagerTest, OnlyThaiHasItsOwnFont) {
  YyManager* manager = AddManager("yy/font.txt", Row("语言", "Language"));
  manager->thiFont = "NotoSansThai-Regular.ttf";
  Start();
  // The id is set directly, without an event, so both calls must work from GSave::YyID as it
  // stands. Id 8 is Thai.
  for (int id = 0; id < 16; ++id) {
    GSave::YyID = id;
    std::string expected = id == 8 ? "NotoSansThai-Regular.ttf" : "Arial.ttf";
    EXPECT_EQ(YyManager::SetFont(), expected) << id;
    EXPECT_EQ(manager->IsThi(), expected) << id;
  }
}

}  // namespace

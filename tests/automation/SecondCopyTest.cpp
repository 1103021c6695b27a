// One running game per data folder: a second copy of the real program on a
// folder another copy is using refuses before it opens the profile, and the
// first copy's saves all reach the file.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>

#include "hubs/GVar.h"
#include "hubs/MyDB.h"
#include "hubs/TextKeys.h"
#include "language/MyText.h"
#include "language/YyTable.h"
#include "platform/docdb/Database.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "scene/FolderInUseScene.h"
#include "scene/GameScene.h"
#include "table/MyButton.h"
#include "tests/automation/AppProcess.h"
#include "tests/support/TestScene.h"

using nlohmann::json;

namespace {

constexpr const char* kPassword = "second-copy-test-password";

class SecondCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy that refused has closed its end of the pipes.
    signal(SIGPIPE, SIG_IGN);
    setenv("BLUFF_TABLE_DB_PASSWORD", kPassword, 1);
  }
  void TearDown() override { unsetenv("BLUFF_TABLE_DB_PASSWORD"); }
};

// True when the program answers; false when it has gone (refused).
bool Answers(AppProcess& app) {
  try {
    return app.Send(R"({"cmd":"advance","ms":100})")["ok"] == true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

MyDB StoredProfile(const std::filesystem::path& dir) {
  docdb::Database db((dir / "MyDB.db").string(), kPassword);
  auto collection = db.GetCollection("MyData");
  EXPECT_EQ(collection.Count(), 1);
  return collection.FindOne<MyDB>("Name", "Tarvix").value_or(MyDB{});
}

std::vector<std::string> SetAside(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.find(".broken-") != std::string::npos || name.find(".repaired-") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST_F(SecondCopy, TwoCopiesStartedTogetherOnAnEmptyFolderNeverSetTheProfileAside) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchDir dir("bt-second-copy-together");
    const std::string data = (dir.path / "data").string();
    AppProcess a({"--headless", "--data-dir", data}, (dir.path / "a.txt").string());
    AppProcess b({"--headless", "--data-dir", data}, (dir.path / "b.txt").string());
    bool aRuns = Answers(a), bRuns = Answers(b);
    ASSERT_NE(aRuns, bRuns) << "exactly one copy plays";
    AppProcess& running = aRuns ? a : b;
    AppProcess& refused = aRuns ? b : a;
    EXPECT_EQ(refused.Wait(), 3);
    std::string said = ReadFile(dir.path / (aRuns ? "b.txt" : "a.txt"));
    EXPECT_EQ(LineCount(said), 1) << said;
    EXPECT_NE(said.find("another copy of the game is using the data folder"), std::string::npos) << said;
    running.Send(R"({"cmd":"quit"})");
    EXPECT_EQ(running.Wait(), 0);
    EXPECT_TRUE(SetAside(data).empty()) << SetAside(data).front();
    EXPECT_EQ(StoredProfile(data).Score, (std::array<int, 3>{100, 100, 100}));
  }
}

TEST_F(SecondCopy, ACopyStartedWhileAnotherPlaysRefusesAndTheFirstKeepsEverySave) {
  ScratchDir dir("bt-second-copy-playing");
  const std::string data = (dir.path / "data").string();
  AppProcess first({"--headless", "--autoplay", "--seed", "7", "--data-dir", data});
  ASSERT_EQ(first.Send(R"({"cmd":"advance","ms":400000})")["ok"], true);
  json before = first.Send(R"({"cmd":"state"})")["DbManager"]["MyDb"];

  {
    // With no video driver the refusing window cannot open (and no one could
    // close it); it still refuses.
    std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    AppProcess window({"--data-dir", data}, (dir.path / "window.txt").string());
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    EXPECT_EQ(window.Wait(), 3);
  }
  AppProcess headless({"--headless", "--data-dir", data}, (dir.path / "headless.txt").string());
  EXPECT_EQ(headless.Wait(), 3);
  AppProcess soak({"--soak", "1", "--data-dir", data}, (dir.path / "soak.txt").string());
  EXPECT_EQ(soak.Wait(), 3);
  for (const char* said : {"window.txt", "headless.txt", "soak.txt"}) {
    std::string text = ReadFile(dir.path / said);
    EXPECT_NE(text.find("another copy of the game is using the data folder"), std::string::npos) << said << ": " << text;
  }

  ASSERT_EQ(first.Send(R"({"cmd":"advance","ms":400000})")["ok"], true);
  json after = first.Send(R"({"cmd":"state"})")["DbManager"]["MyDb"];
  first.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_NE(after["Score"], before["Score"]) << "the first copy played and saved after the refusals";
  MyDB stored = StoredProfile(data);
  EXPECT_EQ(json(stored.Score), after["Score"]);
  EXPECT_EQ(json(stored.Diamond), after["Diamond"]);
  EXPECT_EQ(json(stored.PlayerName), after["PlayerName"]);
  EXPECT_TRUE(SetAside(data).empty());
}

// The refusing window's scene: the message in the stored language, and a
// button that ends the copy.
TEST(FolderInUseScene, ShowsTheMessageInThePlayersLanguageAndClosesOnOk) {
  ScratchDir dir("bt-folder-in-use-scene");
  engine::Paths::SetDataDirOverride(dir.path.string());
  {
    std::ofstream prefs(dir.path / "prefs.json");
    prefs << R"({"YYID": 5})";
  }
  engine::Prefs::Reload();
  scene::ResetStatics();
  bool closed = false;
  {
    TestEngine test;
    scene::BuildFolderInUseScene(test.engine, [&closed] { closed = true; });
    test.engine.StartScene();
    test.Frames(1);
    engine::Node* message = test.engine.Root().Find("FolderInUse/Message");
    ASSERT_TRUE(message);
    const std::string& korean = YyTable::Lookup(GVar::YyDictionary.get(), TextKeys::ProfileInUse, 5);
    EXPECT_NE(korean, TextKeys::ProfileInUse);
    EXPECT_EQ(message->GetComponent<MyText>()->text, korean);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "MyDB.db")) << "the profile is never opened";
    EXPECT_FALSE(closed);
    test.engine.Root().Find("FolderInUse/Ok")->GetComponent<MyButton>()->onClick.Invoke();
    EXPECT_TRUE(closed);
  }
  scene::ResetStatics();
  engine::Paths::SetDataDirOverride("");
  engine::Prefs::Reload();
}

}  // namespace

// Stored preferences survive a reload from their file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"

using engine::Prefs;

namespace {

// A file that is missing or cannot be opened reads as an empty string, so a comparison with
// non-empty content also fails when the file is not there.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parameterised tests have names such as "Test/NotJson". Left as it is, the slash would make a
// nested folder, and removing that would leave its parent behind in the temporary directory.
std::string SafeName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

struct Preferences : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("bluff-table-prefs-" + std::to_string(getpid()) + "-" + SafeName(info->name()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDirOverride(dir.string());
    // Preferences are shared by the whole process, so the values of an earlier test are dropped
    // once the new folder is in force. The log is emptied last, because tests count its lines
    // exactly.
    Prefs::Reload();
    engine::Log::Reset();
  }
  void TearDown() override {
    engine::Paths::SetDataDirOverride("");
    Prefs::Reload();
    std::filesystem::remove_all(dir);
  }
};

TEST_F(Preferences, ValuesSurviveAReloadFromTheFile) {
  Prefs::SetInt("YYID", 7);
  Prefs::SetString("TIME_I", "2026-01-02 03:04:05");
  Prefs::SetString("name", "Zoë \"the\" dealer");
  // No save was asked for: setting a value writes the file by itself, and the reload below depends
  // on that.
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));

  Prefs::Reload();

  EXPECT_EQ(Prefs::GetInt("YYID"), 7);
  EXPECT_EQ(Prefs::GetString("TIME_I"), "2026-01-02 03:04:05");
  EXPECT_EQ(Prefs::GetString("name"), "Zoë \"the\" dealer");
  EXPECT_TRUE(Prefs::HasKey("YYID"));
}

TEST_F(Preferences, MissingKeysGiveTheFallbackAndDeletionsSurviveAReload) {
  EXPECT_EQ(Prefs::GetInt("YYID", 3), 3);
  EXPECT_EQ(Prefs::GetString("TIME_R", "never"), "never");
  Prefs::SetInt("YYID", 1);
  Prefs::DeleteKey("YYID");
  // Reading back after a reload shows that the deletion reached the file and not just the values
  // in memory.
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("YYID"));
  EXPECT_EQ(Prefs::GetInt("YYID", 3), 3);
}

TEST_F(Preferences, NumberStoredAsTextReadsAsANumber) {
  Prefs::SetString("YYID", "12");
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("YYID"), 12);
  // Text that is no number gives the caller's fallback, here -1, while "12" above is converted.
  Prefs::SetString("YYID", "twelve");
  EXPECT_EQ(Prefs::GetInt("YYID", -1), -1);
}

TEST_F(Preferences, UnreadableFileStartsFromDefaultsAndIsReplacedOnTheNextSave) {
  std::filesystem::create_directories(dir);
  // The reload in SetUp came before this file existed, yet the next read finds it: a reload only
  // drops what is in memory, and the file is read at the first access.
  std::ofstream(dir / "prefs.json") << "{ not json";
  EXPECT_EQ(Prefs::GetInt("YYID", 4), 4);
  EXPECT_EQ(engine::Log::All().size(), 1u);
  Prefs::SetInt("YYID", 9);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("YYID"), 9);
}

struct DamagedCase {
  const char* what;
  std::string content;
};

class DamagedPreferences : public Preferences, public ::testing::WithParamInterface<DamagedCase> {};

// Kept for a look, out of the way, so the next save starts a good file.
TEST_P(DamagedPreferences, ADamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "prefs.json") << GetParam().content;
  EXPECT_EQ(Prefs::GetInt("YYID", 4), 4);
  EXPECT_EQ(Prefs::DumpJson(), "{}");
  // This stops the test if the log is empty, since the next line indexes its first entry. Two
  // reads have happened by now and still just one line is logged.
  ASSERT_EQ(engine::Log::All().size(), 1u);
  EXPECT_NE(engine::Log::All()[0].find("set aside as"), std::string::npos) << engine::Log::All()[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
  // The damaged text has to be kept exactly under the new name, not shortened or rewritten.
  EXPECT_EQ(ReadAll(dir / "prefs.json.damaged"), GetParam().content);
  Prefs::SetInt("YYID", 9);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("YYID"), 9);
}

// The outer object counts as a level: 64 arrays inside it make 65, which is refused. The kept file
// in the next test has 63 arrays, so 64 levels. Ten thousand levels must end in the same orderly
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPreferences,
    ::testing::Values(DamagedCase{"NotJson", "{ not json"}, DamagedCase{"NotAnObject", "[1, 2]"},
                      DamagedCase{"NestedTenThousandDeep", "{\"YYID\":" + std::string(10000, '[') + std::string(10000, ']') + "}"},
                      DamagedCase{"NestedPastTheLimit", "{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Preferences, AFileNestedUpToTheLimitIsKept) {
  std::filesystem::create_directories(dir);
  std::string content = "{\"YYID\":3,\"a\":" + std::string(63, '[') + std::string(63, ']') + "}";
  std::ofstream(dir / "prefs.json") << content;
  EXPECT_EQ(Prefs::GetInt("YYID"), 3);
  EXPECT_TRUE(engine::Log::All().empty());
}

// A folder where the file goes is the player's business: it is left alone,
// the game runs on the defaults and says why once.
TEST_F(Preferences, AFolderWhereTheFileGoesIsLeftAloneAndTheDefaultsServe) {
  // This makes prefs.json itself a folder, and the file put inside it shows later whether anything
  // was moved or deleted.
  std::filesystem::create_directories(dir / "prefs.json");
  std::ofstream(dir / "prefs.json" / "keep.txt") << "mine";
  EXPECT_EQ(Prefs::GetInt("YYID", 4), 4);
  Prefs::SetInt("YYID", 9);
  Prefs::SetString("TIME_I", "01/02/2024 10:00:00");
  EXPECT_EQ(Prefs::GetInt("YYID"), 9) << "kept in memory for this run";
  // One read and two saves have met the folder by now, but the reason is logged once.
  ASSERT_EQ(engine::Log::All().size(), 1u);
  EXPECT_NE(engine::Log::All()[0].find("is not a file"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.json"));
  EXPECT_EQ(ReadAll(dir / "prefs.json" / "keep.txt"), "mine");
  // A save that cannot finish must not leave its temporary file behind; rfind from position 0
  // matches only names that begin with that prefix.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind("prefs.json.tmp", 0), std::string::npos) << entry.path();
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("YYID", 4), 4);
}

}  // namespace

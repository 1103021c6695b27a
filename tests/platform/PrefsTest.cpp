// Stored preferences survive a reload from their file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"

using engine::Prefs;

namespace {

struct Preferences : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("bluff-table-prefs-" + std::to_string(getpid()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDirOverride(dir.string());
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
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("YYID"));
  EXPECT_EQ(Prefs::GetInt("YYID", 3), 3);
}

TEST_F(Preferences, NumberStoredAsTextReadsAsANumber) {
  Prefs::SetString("YYID", "12");
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("YYID"), 12);
  Prefs::SetString("YYID", "twelve");
  EXPECT_EQ(Prefs::GetInt("YYID", -1), -1);
}

TEST_F(Preferences, UnreadableFileStartsFromDefaultsAndIsReplacedOnTheNextSave) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "prefs.json") << "{ not json";
  EXPECT_EQ(Prefs::GetInt("YYID", 4), 4);
  EXPECT_EQ(engine::Log::All().size(), 1u);
  Prefs::SetInt("YYID", 9);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("YYID"), 9);
}

}  // namespace

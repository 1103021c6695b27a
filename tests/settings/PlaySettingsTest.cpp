// The play settings: stored as preferences of their own, back after a
// restart, and applied at once to the game's time, sounds and card faces.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "automation/GameSession.h"
#include "hubs/GSave.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "shell/PlaySettings.h"
#include "hubs/SoundManager.h"
#include "hubs/GVar.h"

namespace {

// The temp directory stands in for the game's data directory and outlives a single session, so a
// test can end one run and begin another on the files the first one left.
class PlaySettingsTest : public ::testing::Test {
 protected:
  // The process id and the test name keep concurrent runs apart. Whatever an earlier process with
  // the same id left is removed first, or its preferences would be read as this test's. The first
  // session is up before the test body begins.
  PlaySettingsTest()
      : dir_(std::filesystem::temp_directory_path() / ("bt-settings-" + std::to_string(getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Restart();
  }
  // The session goes first, while its directory still exists. The player is cleared because a test
  // may have installed one that refers to its own local vector. The error_code overload keeps a
  // failed removal from throwing out of the destructor.
  ~PlaySettingsTest() override {
    session_.reset();
    engine::Audio::SetPlayer({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    engine::Paths::SetDataDirOverride("");
  }
  // A new run of the game on the same data directory.
  void Restart() {
    // Assigning the new session alone would construct it while the old one was still alive; the
    // reset ends the old run first.
    session_.reset();
    SessionSetup setup;
    setup.dataDir = dir_.string();
    setup.seed = 1;
    setup.logToFile = false;
    session_ = std::make_unique<GameSession>(setup);
  }
  std::filesystem::path dir_;
  std::unique_ptr<GameSession> session_;
};

// Checks the defaults and also that starting up writes none of them: a key appears only once a
// setting is changed.
TEST_F(PlaySettingsTest, UntouchedSettingsPlayAsAlwaysAndStoreNothing) {
  EXPECT_EQ(GSave::GameSpeed, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(PlaySettings::ClipVolume(), 1.0f);
  EXPECT_FALSE(GSave::ReduceMotion);
  EXPECT_FALSE(GSave::FourColourDeck);
  for (const std::string* key : {&GSave::DataName::GameSpeed, &GSave::DataName::SoundVolume, &GSave::DataName::SoundMute,
                                 &GSave::DataName::ReduceMotion, &GSave::DataName::FourColourDeck})
    EXPECT_FALSE(engine::Prefs::HasKey(*key)) << *key;
}

TEST_F(PlaySettingsTest, EverySettingComesBackAfterARestart) {
  PlaySettings::SetGameSpeed(2);
  PlaySettings::SetSoundVolume(40);
  PlaySettings::SetSoundMute(true);
  PlaySettings::SetReduceMotion(true);
  PlaySettings::SetFourColourDeck(true);
  // Written through the DataName constant but read back by the literal key, so a renamed key would
  // fail here.
  engine::Prefs::SetInt(GSave::DataName::YyID, 8);
  Restart();
  EXPECT_EQ(GSave::GameSpeed, 2);
  EXPECT_EQ(engine::Time::TimeScale(), 4.0f);
  EXPECT_EQ(GSave::SoundVolume, 40);
  EXPECT_TRUE(GSave::SoundMute);
  EXPECT_TRUE(GSave::ReduceMotion);
  EXPECT_TRUE(GSave::FourColourDeck);
  // The language keeps its own key beside them.
  EXPECT_EQ(engine::Prefs::GetInt("YYID"), 8);
  PlaySettings::SetFourColourDeck(false);
}

// The bad values go straight into the preferences, past the setters, so it is the loading at
// Restart() that must clamp them: 9 becomes 2 and -5 becomes 0.
TEST_F(PlaySettingsTest, StoredValuesOutOfRangeAreClamped) {
  engine::Prefs::SetInt(GSave::DataName::GameSpeed, 9);
  engine::Prefs::SetInt(GSave::DataName::SoundVolume, -5);
  Restart();
  EXPECT_EQ(GSave::GameSpeed, 2);
  EXPECT_EQ(GSave::SoundVolume, 0);
}

TEST_F(PlaySettingsTest, TheVolumeAppliesToEveryClipAndMuteSilencesThemAll) {
  std::vector<float> volumes;
  engine::Audio::SetPlayer([&volumes](const engine::AudioClip&, float volume) { volumes.push_back(volume); });
  session_->Frames(2);  // the sound manager loads its clips at scene start
  using Id = SoundManager::SoundId;
  const Id all[] = {Id::Pa, Id::Open, Id::Recycle, Id::Wrong, Id::Correct, Id::Shuffle};
  PlaySettings::SetSoundVolume(30);
  for (Id id : all) SoundManager::APalySound(id);
  ASSERT_EQ(volumes.size(), 6u);
  for (float v : volumes) EXPECT_FLOAT_EQ(v, 0.3f);
  volumes.clear();
  // Empties the list of played clips, so the check after muting sees only what was requested while
  // muted.
  engine::Audio::TakePlayed();
  PlaySettings::SetSoundMute(true);
  for (Id id : all) SoundManager::APalySound(id);
  // Muting has to stop the request itself. A clip sent on at volume 0 would still add an entry
  // here.
  EXPECT_TRUE(volumes.empty());
  EXPECT_TRUE(engine::Audio::TakePlayed().empty());
}

TEST_F(PlaySettingsTest, TheFourColourDeckRedrawsTheFacesOnShowAtOnce) {
  // The ten of diamonds (suit 3) turns blue; the same texture object, so
  // every widget that shows it changes with it.
  engine::TexturePtr face = GVar::CardRes.at("39");
  auto before = face->Pixels();
  const auto version = face->Version();
  PlaySettings::SetFourColourDeck(true);
  // Compares the pointers, not the pictures: the map must still hold the same object, with new
  // pixels in it.
  EXPECT_EQ(GVar::CardRes.at("39"), face);
  EXPECT_NE(face->Pixels(), before);
  EXPECT_GT(face->Version(), version);
  PlaySettings::SetFourColourDeck(false);
  EXPECT_EQ(face->Pixels(), before);
}

}  // namespace

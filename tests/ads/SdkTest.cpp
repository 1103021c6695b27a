// The advertising SDK stand-in on its own: no scene, the test is the frame
// loop (it runs the main-thread actions when it wants them run).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "platform/ads/AdUnits.h"
#include "platform/ads/Presenter.h"
#include "platform/ads/Sdk.h"
#include "platform/android/DeviceProfile.h"
#include "platform/engine/Screen.h"

namespace {

using ads::Format;
using ads::Sdk;
using ads::Settings;

// Stands in for the game's side and keeps a record of what it is asked to show. Hiding and
// removing a banner land in the same list, so a test that compares removed exactly also proves
// that only one of the two calls came.
struct FakePresenter : ads::Presenter {
  std::vector<ads::BannerSlot> banners;
  std::vector<int> removed;
  std::vector<ads::FullScreenShow> shows;
  std::thread::id calledFrom;
  bool accept = true;
  void ShowBanner(const ads::BannerSlot& slot) override {
    calledFrom = std::this_thread::get_id();
    banners.push_back(slot);
  }
  void HideBanner(int id) override { removed.push_back(id); }
  void RemoveBanner(int id) override { removed.push_back(id); }
  bool PresentFullScreen(ads::FullScreenShow show) override {
    calledFrom = std::this_thread::get_id();
    if (accept) shows.push_back(std::move(show));
    return accept;
  }
};

// Events as the handlers saw them, and the thread they came on.
struct Heard {
  // Atomic because handlers write on the SDK thread while the test thread reads.
  std::atomic<int> loaded{0}, failed{0}, closed{0}, failedToShow{0}, rewardAmount{0};
  // Starts at -1 rather than 0 because 0 is a code the Off mode reports, and the test must tell
  // that from no failure at all.
  std::atomic<int> lastCode{-1};
  std::atomic<bool> onMainThread{false};
  std::thread::id main = std::this_thread::get_id();
  void Note() {
    if (std::this_thread::get_id() == main) onMainThread = true;
  }
};

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sdk::ResetForTests();
    Sdk::SetPresenter(&presenter);
  }
  void TearDown() override {
    // The SDK was given the address of a fixture member; it is withdrawn before the fixture is
    // destroyed.
    Sdk::SetPresenter(nullptr);
    Sdk::ResetForTests();
    engine::Screen::Reset();
  }
  void Configure(Settings::Mode mode) {
    Settings s;
    s.mode = mode;
    Sdk::Configure(s);
  }
  // What a frame does: the SDK thread catches up, then the main thread's share.
  void Frame() { Sdk::RunMainThreadActions(); }

  template <class Ad>
  void Listen(Ad& ad) {
    // The thread is noted before the count goes up, so a test that sees the count also sees the
    // thread it came on.
    ad.OnLoaded([this] { heard.Note(); ++heard.loaded; });
    ad.OnFailedToLoad([this](const ads::LoadError& e) { heard.Note(); heard.lastCode = e.code; ++heard.failed; });
  }

  FakePresenter presenter;
  Heard heard;
};

struct ModeCase {
  Settings::Mode mode;
  int loaded, failed, code;
};

class SdkModes : public SdkTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SdkModes, ALoadReportsOnTheSdkThreadAsTheModeSays) {
  Configure(GetParam().mode);
  ads::Interstitial ad("house/1002");
  Listen(ad);
  ad.LoadAd({});
  // The load is answered on another thread, so nothing may be read before this wait. No Frame is
  // run here, which shows that load events do not depend on the main-thread actions.
  ASSERT_TRUE(Sdk::WaitIdle());
  EXPECT_EQ(heard.loaded, GetParam().loaded);
  EXPECT_EQ(heard.failed, GetParam().failed);
  EXPECT_EQ(heard.lastCode, GetParam().code);
  EXPECT_EQ(ad.IsLoaded(), GetParam().loaded == 1);
  EXPECT_FALSE(heard.onMainThread);
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, SdkModes,
                         ::testing::Values(ModeCase{Settings::Mode::Fill, 1, 0, -1},
                                           ModeCase{Settings::Mode::NoFill, 0, 1, 3},
                                           ModeCase{Settings::Mode::Off, 0, 1, 0}));

TEST_F(SdkTest, InitialisationCompletesOnTheSdkThreadUnlessSwitchedOff) {
  std::atomic<int> completions{0};
  Sdk::Initialize([&] { ++completions; });
  ASSERT_TRUE(Sdk::WaitIdle());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Sdk::Initialized());

  // completions lives on through the reset, so staying at 1 below means the second Initialize did
  // not call back.
  Sdk::ResetForTests();
  Configure(Settings::Mode::Off);
  Sdk::Initialize([&] { ++completions; });
  ASSERT_TRUE(Sdk::WaitIdle());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Sdk::Initialized());
}

TEST_F(SdkTest, ScriptedLoadsComeFirstThenTheModeDecides) {
  Configure(Settings::Mode::NoFill);
  // The script decides the first three loads and NoFill the fourth: loads 1 and 3 succeed, 2 and 4
  // fail, giving 2 and 2.
  Sdk::ScriptLoads(Format::Rewarded, {true, false, true});
  ads::RewardedVideo video("house/1003");
  Listen(video);
  for (int i = 0; i < 4; ++i) {
    video.LoadAd({});
    ASSERT_TRUE(Sdk::WaitIdle());
  }
  EXPECT_EQ(heard.loaded, 2);
  EXPECT_EQ(heard.failed, 2);
}

TEST_F(SdkTest, ADestroyedAdvertRaisesNothingMore) {
  ads::Interstitial ad("house/1002");
  Listen(ad);
  ad.OnFailedToShow([this] { ++heard.failedToShow; });
  ad.LoadAd({});
  ASSERT_TRUE(Sdk::WaitIdle());
  ad.Destroy();
  EXPECT_FALSE(ad.IsLoaded());
  // After Destroy neither call may have an effect: the request count stays at the 1 from the first
  // load, and Show does not even report a failure to show.
  ad.LoadAd({});
  ad.Show();
  // Both ways for a late event are emptied before the counts are read: the queued main-thread
  // actions, then the SDK thread.
  Frame();
  ASSERT_TRUE(Sdk::WaitIdle());
  EXPECT_EQ(heard.loaded, 1);
  EXPECT_EQ(heard.failed + heard.failedToShow, 0);
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 1);
  EXPECT_TRUE(presenter.shows.empty());
}

TEST_F(SdkTest, MainThreadActionsWaitForTheFrameAndRunInOrder) {
  std::vector<int> order;
  Sdk::RunOnMainThread([&] { order.push_back(1); });
  std::thread other([&] { Sdk::RunOnMainThread([&] { order.push_back(2); }); });
  // Joining before the frame fixes the order: 1 was queued before the thread began and 2 is queued
  // by now, so the frame must give 1, 2.
  other.join();
  EXPECT_TRUE(order.empty());
  Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SdkTest, ALoadedBannerIsDrawnOnTheMainThreadAtFiftyDpHigh) {
  ads::Banner banner("house/1001", ads::AdSize::Banner, ads::AdPosition::Bottom);
  banner.LoadAd({});
  Frame();
  ASSERT_EQ(presenter.banners.size(), 1u);
  EXPECT_EQ(presenter.calledFrom, std::this_thread::get_id());
  // 50 dp at density 3 is 150 pixels.
  EXPECT_FLOAT_EQ(presenter.banners[0].heightPixels, 150) << "a 1920-pixel desktop counts as density 3";
  EXPECT_EQ(presenter.banners[0].adUnitId, "house/1001");
  banner.Destroy();
  Frame();
  EXPECT_EQ(presenter.removed, (std::vector<int>{banner.Id()}));
}

TEST_F(SdkTest, APreviewedPhoneGivesTheBannerItsDensity) {
  android::PreviewDevice(android::FindDeviceProfile("tall-20x9"));
  ads::Banner banner("house/1001", ads::AdSize::Banner, ads::AdPosition::Bottom);
  // The preview ends before the height is read, so the 137.5 pixels (50 dp at density 2.75) must
  // come from the density the banner took when it was made.
  android::PreviewDevice(nullptr);
  EXPECT_FLOAT_EQ(banner.GetHeightInPixels(), 137.5f);
}

TEST_F(SdkTest, AShownVideoIsPresentedAndReportsRewardThenClosing) {
  Settings s;
  s.rewardAmount = 5;
  Sdk::Configure(s);
  ads::RewardedVideo video("house/1003");
  video.OnUserEarnedReward([this](const ads::Reward& r) { heard.Note(); heard.rewardAmount = r.amount; });
  video.OnClosed([this] { heard.Note(); ++heard.closed; });
  video.LoadAd({});
  ASSERT_TRUE(Sdk::WaitIdle());
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  EXPECT_FALSE(video.IsLoaded()) << "taken by the show";
  Frame();
  ASSERT_EQ(presenter.shows.size(), 1u);
  EXPECT_EQ(presenter.shows[0].format, Format::Rewarded);
  EXPECT_EQ(presenter.shows[0].seconds, 5);
  // The test plays the presenter and calls back on its own thread; the handlers must still come on
  // the SDK thread, which the last check confirms.
  presenter.shows[0].earnedReward();
  presenter.shows[0].closed();
  ASSERT_TRUE(Sdk::WaitIdle());
  EXPECT_EQ(heard.rewardAmount, 5);
  EXPECT_EQ(heard.closed, 1);
  EXPECT_FALSE(heard.onMainThread);
}

struct ShowFailure {
  const char* name;
  bool load;
  bool presenterAccepts;
};
void PrintTo(const ShowFailure& failure, std::ostream* out) { *out << failure.name; }

class SdkShowFailures : public SdkTest, public ::testing::WithParamInterface<ShowFailure> {};

TEST_P(SdkShowFailures, ReportFailedToShow) {
  presenter.accept = GetParam().presenterAccepts;
  ads::Interstitial ad("house/1002");
  ad.OnFailedToShow([this] { ++heard.failedToShow; });
  if (GetParam().load) ad.LoadAd({});
  // In the loading case Show must find a finished load, or the failure would come from a missing
  // advert and not from the presenter's refusal.
  ASSERT_TRUE(Sdk::WaitIdle());
  ad.Show();
  Frame();
  ASSERT_TRUE(Sdk::WaitIdle());
  EXPECT_EQ(heard.failedToShow, 1) << GetParam().name;
}

// Each row has a single cause: nothing loaded with a willing presenter, or a loaded advert with an
// unwilling one.
INSTANTIATE_TEST_SUITE_P(Cases, SdkShowFailures,
                         ::testing::Values(ShowFailure{"NothingLoaded", false, true},
                                           ShowFailure{"TheGameCannotPresentIt", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkTest, ARefreshLoadsEveryLoadedBannerAgain) {
  ads::Banner banner("house/1001", ads::AdSize::Banner, ads::AdPosition::Bottom);
  Listen(banner);
  banner.LoadAd({});
  ASSERT_TRUE(Sdk::WaitIdle());
  // Scripted after the first load so that it applies to the reload: the first load fills by mode,
  // the refresh takes the false, giving one loaded, one failed and two requests.
  Sdk::ScriptLoads(Format::Banner, {false});
  Sdk::RefreshBanners();
  ASSERT_TRUE(Sdk::WaitIdle());
  EXPECT_EQ(heard.loaded, 1);
  EXPECT_EQ(heard.failed, 1);
  EXPECT_EQ(Sdk::LoadRequests(Format::Banner), 2);
}

struct EnvironmentCase {
  const char* mode;
  const char* fill;
  Settings::Mode expectedMode;
  double expectedFill;
  const char* warning;  // what standard error must say; nullptr: nothing
};

class SdkEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(SdkEnvironment, SettingsComeFromTheEnvironment) {
  const auto& c = GetParam();
  if (c.mode) setenv("BLUFF_TABLE_ADS", c.mode, 1);
  if (c.fill) setenv("BLUFF_TABLE_ADS_FILL", c.fill, 1);
  ::testing::internal::CaptureStderr();
  Settings s = Settings::FromEnvironment();
  std::string warned = ::testing::internal::GetCapturedStderr();
  unsetenv("BLUFF_TABLE_ADS");
  unsetenv("BLUFF_TABLE_ADS_FILL");
  EXPECT_EQ(s.mode, c.expectedMode);
  EXPECT_DOUBLE_EQ(s.fillRatio, c.expectedFill);
  if (c.warning) EXPECT_NE(warned.find(c.warning), std::string::npos) << warned;
  else EXPECT_EQ(warned, "");
}

// Numbers outside the range go to the nearer end, 7 to 1 and -1 to 0, while text that is not
// wholly a number gives 1, as 0.5x does rather than 0.5. FILL falls back to the same mode as fill,
// so only its warning shows that case matters.
INSTANTIATE_TEST_SUITE_P(
    Values, SdkEnvironment,
    ::testing::Values(EnvironmentCase{nullptr, nullptr, Settings::Mode::Fill, 1.0, nullptr},
                      EnvironmentCase{"nofill", nullptr, Settings::Mode::NoFill, 1.0, nullptr},
                      EnvironmentCase{"off", "0.5", Settings::Mode::Off, 0.5, nullptr},
                      EnvironmentCase{"fill", "1", Settings::Mode::Fill, 1.0, nullptr},
                      EnvironmentCase{"fill", "7", Settings::Mode::Fill, 1.0, "BLUFF_TABLE_ADS_FILL=\"7\" is not a share from 0 to 1; using 1"},
                      EnvironmentCase{"whatever", "-1", Settings::Mode::Fill, 0.0, "BLUFF_TABLE_ADS=\"whatever\" is not fill, nofill or off; using fill"},
                      EnvironmentCase{"FILL", nullptr, Settings::Mode::Fill, 1.0, "BLUFF_TABLE_ADS=\"FILL\""},
                      EnvironmentCase{nullptr, "nan", Settings::Mode::Fill, 1.0, "BLUFF_TABLE_ADS_FILL=\"nan\" is not a share from 0 to 1; using 1"},
                      EnvironmentCase{nullptr, "0.5x", Settings::Mode::Fill, 1.0, "BLUFF_TABLE_ADS_FILL=\"0.5x\""},
                      EnvironmentCase{nullptr, "", Settings::Mode::Fill, 1.0, "BLUFF_TABLE_ADS_FILL=\"\""}));

}  // namespace

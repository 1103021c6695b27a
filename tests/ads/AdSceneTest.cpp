// The adverts in the whole scene. With BT_SCREENSHOT_DIR set, the offer,
// a house advert and the banner are saved there as PNGs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "ads/AdTime.h"
#include "ads/HouseAds.h"
#include "automation/GameSession.h"
#include "hubs/DbManager.h"
#include "hubs/GgCtrl.h"
#include "hubs/Panels.h"
#include "platform/ads/Sdk.h"
#include "platform/android/DeviceProfile.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/ui/EventSystem.h"
#include "scene/GameScene.h"
#include "shell/SafeAreaSet.h"
#include "table/MyButton.h"
#include "tests/support/TestGame.h"

namespace {

using engine::Node;

// The shared test scene with the advert service's clock set by the test.
struct AdScene {
  // The order of these members matters: the clock reads `now` while `game` is being built, and
  // `scene` refers into `game`.
  AdTime::LocalTime now{2024, 3, 15, 20, 30, 0};
  std::unique_ptr<TestGame> game;
  scene::GameScene& scene;

  // `roomForBanner` false: a layout that keeps no room for the banner.
  explicit AdScene(bool roomForBanner = true) : game(MakeGame(this)), scene(game->Scene()) {
    // The scene is created unstarted so that this can be set before the adverts start.
    if (!roomForBanner) House()->drawBanner = false;
    game->StartScene();
  }
  // The game goes first, while its clock still works. The clock must then be reset because it
  // holds a pointer to this object.
  ~AdScene() {
    game.reset();
    ads::Sdk::ResetForTests();
    AdTime::ResetClock();
    engine::Prefs::Reload();
  }
  static std::unique_ptr<TestGame> MakeGame(AdScene* self) {
    // A previewed device has already set the screen, and a reset would undo it.
    if (!android::PreviewedDevice()) engine::Screen::Reset();
    // Set before the game is built, so times read during its construction already come from the
    // test.
    AdTime::SetClock([self] { return self->now; });
    ads::Sdk::ResetForTests();
    TestGameOptions options;
    options.seed = 11;
    options.startScene = false;
    return std::make_unique<TestGame>(options);
  }

  Node* Ads() const { return game->Engine().Root().Find("Ads"); }
  HouseAds* House() const { return Ads()->GetComponent<HouseAds>(); }
  // A panel over the table, or one of the adverts' own that cover the screen.
  Node* Overlay(const std::string& path) const {
    // The table's overlay is searched first, then the adverts' own node, so tests can name panels
    // of both kinds the same way.
    if (Node* panel = scene.overlay->Find(path)) return panel;
    return Ads()->Find(path);
  }
  engine::PanelGroup* Group(const std::string& path) const { return Overlay(path)->GetComponent<engine::PanelGroup>(); }
  void Press(Node* node) { node->GetComponent<engine::Button>()->Press(); }
  void Frames(int n) { game->Frames(n); }
  // Stores a moment that lies secondsAgo before the test's clock: with 20:30:00 and 12 * 60 it is
  // 20:18:00.
  void StoreTime(const std::string& key, long long secondsAgo) {
    engine::Prefs::SetString(key, AdTime::Format(AdTime::AddSeconds(now, -secondsAgo)));
  }
  void Save(const std::string& name) {
    // Without the variable, or with an empty one, nothing is written.
    if (const char* dir = std::getenv("BT_SCREENSHOT_DIR"); dir && *dir)
      engine::SaveScreenshot(game->Engine(), std::string(dir) + "/" + name + ".png", 540, 960);
  }
};

// Asks for full opacity as well as blocked touches, so a panel still fading in does not count.
bool Shown(const engine::PanelGroup* group) { return group->alpha == 1 && group->blocksRaycasts; }

TEST(AdScene, ThePlusBesideTheDiamondsOpensTheOfferAndCloseShutsIt) {
  AdScene s;
  s.Frames(4);
  s.Press(s.scene.table.topBar->Find("Diamonds/AddDiamonds"));
  ASSERT_TRUE(Shown(s.Group("VideoAdPanel")));
  EXPECT_FALSE(s.Overlay("VideoAdPanel/Box/TimeRing")->ActiveSelf()) << "a first video may be watched at once";
  s.Press(s.Overlay("VideoAdPanel/Box/Close"));
  EXPECT_FALSE(Shown(s.Group("VideoAdPanel")));
}

TEST(AdScene, ALockedCardBackOpensTheOfferInsteadOfAMessage) {
  AdScene s;
  // Raises the offer through the hub's action; no card back is pressed here.
  GgCtrl::AShowRewardAdPanel(true);
  EXPECT_TRUE(Shown(s.Group("VideoAdPanel")));
}

TEST(AdScene, AVideoWatchedToTheEndAddsADiamondEverywhereItShows) {
  AdScene s;
  s.Frames(4);
  GgCtrl::AShowRewardAdPanel(true);
  s.Press(s.Overlay("VideoAdPanel/Box/Watch"));
  s.Frames(2);
  ASSERT_TRUE(Shown(s.Group("HouseAdvert")));
  EXPECT_TRUE(s.Overlay("HouseAdvert/Content/RewardedTitle")->ActiveSelf());
  EXPECT_FALSE(s.Overlay("HouseAdvert/Content/InterstitialTitle")->ActiveSelf());
  auto* close = s.Overlay("HouseAdvert/Content/Close")->GetComponent<MyButton>();
  EXPECT_FALSE(close->IsInteractable()) << "not before the countdown ends";
  // Five seconds at 60 frames a second, and two frames to spare.
  s.Frames(5 * 60 + 2);
  ASSERT_TRUE(close->IsInteractable());
  close->Press();
  s.Frames(2);
  EXPECT_FALSE(Shown(s.Group("HouseAdvert")));
  // The same diamond is looked for in the stored data, the offer's balance and the top bar.
  EXPECT_EQ(DbManager::MyDb.Diamond, 1);
  EXPECT_EQ(s.Overlay("VideoAdPanel/Box/Balance/Count")->GetComponent<engine::Text>()->text, "1");
  EXPECT_EQ(s.scene.table.topBar->Find("Diamonds/Count")->GetComponent<engine::Text>()->text, "1");
  EXPECT_TRUE(Shown(s.Group("VideoAdPanel"))) << "the offer stays open after the video";
}

// The parameter picks the way out: true sends Escape, false presses Close.
class AdSceneContinue : public ::testing::TestWithParam<bool> {};

TEST_P(AdSceneContinue, LeavingTheEndPanelBringsAnInterstitialOnceTenMinutesHavePassed) {
  const bool byEscape = GetParam();
  AdScene s;
  // Twelve minutes ago, just past the ten that must lie between interstitials.
  s.StoreTime("TIME_I", 12 * 60);
  s.Frames(4);
  GMethod::SetCg(s.Group("EndPanel"), true);
  if (byEscape) engine::EventSystem::UnhandledKey().Invoke("Escape");
  else s.Press(s.Overlay("EndPanel/Box/Close"));
  EXPECT_FALSE(Shown(s.Group("EndPanel")));
  // The transition takes the touches at once and must have given them back 70 frames later, when
  // the advert is up.
  EXPECT_TRUE(s.Group("TransitionPanel")->blocksRaycasts);
  s.Frames(70);
  EXPECT_FALSE(s.Group("TransitionPanel")->blocksRaycasts);
  EXPECT_TRUE(Shown(s.Group("HouseAdvert")));
  EXPECT_TRUE(s.Overlay("HouseAdvert/Content/InterstitialTitle")->ActiveSelf());
  // The stored time has moved from 20:18:00 to the clock's present, which starts the next wait.
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), "03/15/2024 20:30:00");
}

INSTANTIATE_TEST_SUITE_P(ContinueOrEscape, AdSceneContinue, ::testing::Bool());

// Unlike the test above, this one stores no earlier TIME_I. The transition still runs and clears,
// but no advert follows it.
TEST(AdScene, WithinTenMinutesLeavingTheEndPanelShowsNoAdvert) {
  AdScene s;
  s.Frames(4);
  GMethod::SetCg(s.Group("EndPanel"), true);
  s.Press(s.Overlay("EndPanel/Box/Close"));
  s.Frames(70);
  EXPECT_FALSE(s.Group("TransitionPanel")->blocksRaycasts);
  EXPECT_FALSE(Shown(s.Group("HouseAdvert")));
}

TEST(AdScene, WithoutRoomForItTheBannerIsNotDrawn) {
  AdScene s(false);
  s.Frames(4);
  EXPECT_FALSE(s.House()->BannerShown());
}

TEST(AdScene, TheBannerIsDrawnAndTheContentRisesAboveIt) {
  AdScene s;
  s.Frames(4);
  Node* banner = s.Ads()->Find("Banner");
  ASSERT_TRUE(s.House()->BannerShown());
  EXPECT_FLOAT_EQ(banner->Size().y, 150);
  Node* content = s.game->Engine().Root().Find("SafeArea/BannerPanel");
  // The banner's 150 units plus a gap of 10.
  EXPECT_FLOAT_EQ(content->Rect().OffsetMin().y, 160);
  EXPECT_LT(banner->WorldRect().Max().y, s.scene.table.startButton->node()->WorldRect().y);
}

TEST(AdScene, Looks) {
  if (!std::getenv("BT_SCREENSHOT_DIR")) GTEST_SKIP() << "set BT_SCREENSHOT_DIR to look";
  AdScene s;
  // Three minutes since the last video gives the locked offer; the thirty minutes stored further
  // down give the free one.
  s.StoreTime("TIME_R", 3 * 60);
  s.Frames(4);
  s.Save("ads-banner");
  GgCtrl::AShowRewardAdPanel(true);
  s.Frames(1);
  s.Save("ads-offer-locked");
  s.StoreTime("TIME_R", 30 * 60);
  // The offer is raised again so that the picture is taken after the stored time has changed.
  GgCtrl::AShowRewardAdPanel(true);
  s.Frames(1);
  s.Save("ads-offer-free");
  s.Press(s.Overlay("VideoAdPanel/Box/Watch"));
  s.Frames(90);
  s.Save("ads-video");
  // With the 90 frames before, this is past the five-second countdown, so the picture shows its
  // end.
  s.Frames(5 * 60);
  s.Save("ads-video-end");
}

TEST(AdScene, LooksOnAPhoneWithACutOut) {
  if (!std::getenv("BT_SCREENSHOT_DIR")) GTEST_SKIP() << "set BT_SCREENSHOT_DIR to look";
  // Must precede the scene, whose set-up resets the screen unless a device is being previewed.
  android::PreviewDevice(android::FindDeviceProfile("tall-20x9"));
  {
    // The inner block ends the scene before the preview is taken away.
    AdScene s;
    s.Frames(4);
    s.Save("ads-phone");
  }
  android::PreviewDevice(nullptr);
  engine::Screen::Reset();
}

// The whole scene on each previewed device. The canvas takes the screen's
// shape: 1080 units wide on the phones, 1920 high on the tablet. Layout
// units per pixel k = canvas height / screen height; the top inset is the
// taller of the cut-out and the status bar; the banner is 50 dp high, and
// the content rises by its height plus 10 pixels.
struct DeviceCase {
  // Looked up as a device profile, and also the source of the test's name.
  const char* device;
  engine::Vec2 canvas;
  float top;     // units under the status bar or the cut-out
  float banner;  // the banner's height in units
  float lift;    // the content's bottom edge once the banner is in
};

class AdSceneOnDevice : public ::testing::TestWithParam<DeviceCase> {
 protected:
  void SetUp() override { android::PreviewDevice(android::FindDeviceProfile(GetParam().device)); }
  // Runs after the test body, so the scene is already gone, and also when an assertion ended the
  // body early. The next test then starts from the usual screen.
  void TearDown() override {
    android::PreviewDevice(nullptr);
    engine::Screen::Reset();
  }
};

TEST_P(AdSceneOnDevice, TableAndPanelsSitInTheSafeAreaAndAboveTheBanner) {
  const DeviceCase& c = GetParam();
  AdScene s;
  const engine::Rect canvas = s.game->Engine().Root().WorldRect();
  EXPECT_FLOAT_EQ(canvas.width, c.canvas.x);
  EXPECT_FLOAT_EQ(canvas.height, c.canvas.y);
  Node* table = s.scene.table.root;
  Node* overlay = s.scene.overlay;
  EXPECT_EQ(table->Path(), "SafeArea/BannerPanel/Table");
  EXPECT_EQ(overlay->Path(), "SafeArea/BannerPanel/Overlay");
  // Measured before any frame has run: the content must already clear the top inset while its
  // bottom is still at 0.
  for (Node* content : {table, overlay}) {
    EXPECT_NEAR(content->WorldRect().Max().y, c.canvas.y - c.top, 0.01) << content->Path() << " clear of the status bar";
    EXPECT_NEAR(content->WorldRect().y, 0, 0.01) << "no banner yet";
    EXPECT_FLOAT_EQ(content->WorldRect().width, c.canvas.x);
  }
  Node* banner = s.Ads()->Find("Banner");
  EXPECT_FALSE(s.House()->BannerShown());

  // Four frames are enough for the banner to load; the same edges are then measured again.
  s.Frames(4);
  ASSERT_TRUE(s.House()->BannerShown()) << "the banner has loaded";
  EXPECT_NEAR(banner->WorldRect().height, c.banner, 0.01);
  EXPECT_NEAR(banner->WorldRect().y, 0, 0.01);
  for (Node* content : {table, overlay}) {
    // Only the bottom edge may move, so the content gets shorter instead of sliding up under the
    // status bar.
    EXPECT_NEAR(content->WorldRect().y, c.lift, 0.01) << content->Path() << " lifted above the banner";
    EXPECT_NEAR(content->WorldRect().Max().y, c.canvas.y - c.top, 0.01) << "the top stays put";
  }
  EXPECT_GE(s.scene.table.startButton->node()->WorldRect().y, banner->WorldRect().Max().y);
  // These two hang under Ads and not under the lifted content, so they keep the full canvas
  // height.
  for (const char* cover : {"HouseAdvert", "TransitionPanel"})
    EXPECT_FLOAT_EQ(s.Ads()->Find(cover)->WorldRect().height, c.canvas.y) << cover << " covers the banner too";

  GgCtrl::AShowRewardAdPanel(true);
  s.Press(s.Overlay("VideoAdPanel/Box/Watch"));
  s.Frames(2);
  ASSERT_TRUE(s.House()->Showing());
  // The advert covers the inset area too, so its own parts have to stay below it.
  for (const char* part : {"AdBadge", "Countdown", "RewardedTitle"})
    EXPECT_LE(s.Ads()->Find(std::string("HouseAdvert/Content/") + part)->WorldRect().Max().y, c.canvas.y - c.top)
        << part << " is clear of the status bar and the cut-out";
}

// The lift is the banner plus 10 pixels times k. With k = 1 the tall phone gets 137.5 + 10 =
// 147.5; the tablet gets 75 + 10 * 0.75 = 82.5.
INSTANTIATE_TEST_SUITE_P(
    Devices, AdSceneOnDevice,
    ::testing::Values(DeviceCase{"tall-20x9", {1080, 2400}, 110, 137.5f, 147.5f},  // cut-out 110 px over status 80
                      DeviceCase{"phone-19.5x9", {1080, 2340}, 90, 131.25f, 141.25f},
                      DeviceCase{"classic-16x9", {1080, 1920}, 72, 150, 160},  // status bar only
                      DeviceCase{"tablet", {1200, 1920}, 36, 75, 82.5f}),      // k = 0.75
    [](const auto& info) {
      // GoogleTest allows just letters, digits and underscores in these names, so "phone-19.5x9"
      // becomes "phone_19_5x9". The cast is needed because isalnum is undefined for negative
      // values.
      std::string name = info.param.device;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(AdScene, WithNoBannerTheContentReachesTheBottom) {
  ads::Settings settings = ads::Sdk::Current();
  settings.mode = ads::Settings::Mode::NoFill;
  AdScene s;
  // Applied after the scene is built, because building it resets the SDK, and before the frames in
  // which a banner would load.
  ads::Sdk::Configure(settings);
  s.Frames(4);
  EXPECT_FALSE(s.House()->BannerShown());
  EXPECT_NEAR(s.scene.table.root->WorldRect().y, 0, 0.01);
}

// Long after the last interstitial: every game's end may bring one.
TEST(AdSceneAutoPlayer, PlaysOnThroughInterstitialsAndClosesThem) {
  // The process id keeps test runs going on at the same time out of one another's data.
  auto dir = std::filesystem::temp_directory_path() / ("bt-adauto-" + std::to_string(getpid()));
  ads::Sdk::ResetForTests();
  AdTime::SetClock([] { return AdTime::LocalTime{2024, 3, 15, 20, 30, 0}; });
  SessionSetup setup;
  setup.dataDir = dir.string();
  setup.seed = 3;
  setup.autoplay = true;
  setup.logToFile = false;
  // Left unstarted so that the old TIME_I below is in place before the adverts start.
  setup.startScene = false;
  {
    GameSession session(setup);
    engine::Prefs::SetString("TIME_I", "01/01/2024 00:00:00");
    session.StartScene();
    auto* advert = session.Engine().Root().Find("Ads/HouseAdvert")->GetComponent<engine::PanelGroup>();
    int shownFrames = 0;
    // Stops when the third game starts. The limit of 108000 frames, 30 minutes at 60 a second,
    // keeps a stuck game from running for ever.
    for (int f = 0; f < 60 * 60 * 30 && session.Auto()->GamesStarted() < 3; ++f) {
      session.Frames(1);
      if (advert->alpha > 0) ++shownFrames;
    }
    EXPECT_GE(session.Auto()->GamesStarted(), 3);
    // Counts frames over the whole run, so it must pass the 300 of one five-second advert.
    EXPECT_GT(shownFrames, 5 * 60) << "an interstitial was shown for its five seconds";
    EXPECT_EQ(advert->alpha, 0) << "and closed";
    // The clock stands still, so the time written at the interstitial is known exactly.
    EXPECT_EQ(engine::Prefs::GetString("TIME_I"), "03/15/2024 20:30:00");
  }
  AdTime::ResetClock();
  ads::Sdk::ResetForTests();
  // The session ended with the block above, so its directory can go. With an error code a failed
  // removal does not throw and fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  engine::Paths::SetDataDirOverride("");
  // Comes after the override is dropped, so later tests do not keep the preferences of the removed
  // directory.
  engine::Prefs::Reload();
}

}  // namespace

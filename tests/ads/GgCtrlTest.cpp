// Pacing of the adverts and the screens around them, on a wall clock the
// test moves.
#include <gtest/gtest.h>

#include <climits>

#include "tests/ads/AdWorld.h"

namespace {

using ads::Format;
using ads::Sdk;
using Mode = ads::Settings::Mode;

// In seconds, the unit that AdvanceClock and StoreTime take.
constexpr long long kMinute = 60;

bool RingShown(const AdWorld& w) { return w.ctrl->timeRing->node()->ActiveSelf(); }
// Reads the input flag and not alpha, because the cover blocks input from the press on, while its
// alpha is still 0.
bool CoverTakesInput(const AdWorld& w) { return w.ctrl->transitionPanel->blocksRaycasts; }

// The AdWorld constructor already performs the first start, with the clock at 20:30:00. The two
// keys begin in different text forms, so whatever reads them has to accept both.
TEST(GgCtrl, FirstStartStoresNowForInterstitialsAndLongAgoForVideos) {
  AdWorld w;
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), AdTime::Format(w.now));
  EXPECT_EQ(engine::Prefs::GetString("TIME_R"), "2021-9-9 12:00:00");
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), "03/15/2024 20:30:00");
}

TEST(GgCtrl, FirstStartOffersAVideoAtOnce) {
  AdWorld w;
  w.Settle();
  GgCtrl::AShowRewardAdPanel(true);
  EXPECT_EQ(w.ctrl->videoAdPanel->alpha, 1);
  EXPECT_TRUE(w.ctrl->videoAdPanel->blocksRaycasts);
  EXPECT_FALSE(RingShown(w));
  EXPECT_TRUE(w.ctrl->yesButton->interactable);
  GgCtrl::AShowRewardAdPanel(false);
  EXPECT_EQ(w.ctrl->videoAdPanel->alpha, 0);
  EXPECT_FALSE(w.ctrl->videoAdPanel->blocksRaycasts);
}

// 599 seconds truncate to 9 minutes, one short of the ten needed. The 120 frames are two seconds,
// longer than the one-second fade, so a cover or advert started by mistake would have shown up.
// The single load request is the one from the start.
TEST(GgCtrl, InTheFirstTenMinutesTheInterstitialControlDoesNothing) {
  AdWorld w;
  w.Settle();
  w.AdvanceClock(9 * kMinute + 59);
  w.ctrl->ShowInterstitialButton();
  w.Frames(120);
  EXPECT_TRUE(w.Logged("mcha=9分"));
  EXPECT_FALSE(CoverTakesInput(w));
  EXPECT_FALSE(w.house->Showing());
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 1);
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), "03/15/2024 20:30:00");
}

// The time is stored at the press, before the video has been watched. Three minutes later 7 of 10
// remain, hence a fill of 0.7 and the text 7; after 3 + 7 = 10 minutes the lock is gone.
TEST(GgCtrl, WatchingAVideoLocksVideosForTenMinutes) {
  AdWorld w;
  w.Settle();
  GgCtrl::AShowRewardAdPanel(true);
  w.ctrl->ShowRewardAdButton();
  EXPECT_EQ(engine::Prefs::GetString("TIME_R"), "03/15/2024 20:30:00");

  w.AdvanceClock(3 * kMinute);
  GgCtrl::AShowRewardAdPanel(true);
  EXPECT_TRUE(RingShown(w));
  EXPECT_FLOAT_EQ(w.ctrl->timeRing->fillAmount, 0.7f);
  EXPECT_EQ(w.ctrl->timeText->text, "7");
  EXPECT_FALSE(w.ctrl->yesButton->interactable);

  w.AdvanceClock(7 * kMinute);
  GgCtrl::AShowRewardAdPanel(true);
  EXPECT_FALSE(RingShown(w));
  EXPECT_TRUE(w.ctrl->yesButton->interactable);
}

// The wait is worked out when the panel opens: 10 - 2 = 8. Five more minutes on the wall clock
// leave the text alone until something refreshes the panel.
TEST(GgCtrl, TheRingDoesNotCountDownWhileThePanelStaysOpen) {
  AdWorld w;
  w.StoreTime("TIME_R", 2 * kMinute);
  GgCtrl::AShowRewardAdPanel(true);
  EXPECT_EQ(w.ctrl->timeText->text, "8");
  w.AdvanceClock(5 * kMinute);
  w.Frames(60);
  EXPECT_EQ(w.ctrl->timeText->text, "8");
}

// The refused press must not use up the loaded video, so it is still there once the wait ends.
TEST(GgCtrl, APressWhileVideosAreLockedDoesNothing) {
  AdWorld w;
  w.Settle();
  w.StoreTime("TIME_R", 4 * kMinute);
  w.ctrl->ShowRewardAdButton();
  w.Frames(30);
  EXPECT_TRUE(w.Logged("mcha=4分"));
  EXPECT_FALSE(w.house->Showing());
  EXPECT_TRUE(w.gg->IsRewardAdLoaded());
}

// With the service off nothing gets loaded, so the press falls through to the check, which asks
// for a banner and an interstitial but no video. TIME_R has to stay as it was, or the player would
// wait ten minutes for a video never seen.
TEST(GgCtrl, APressWithNoVideoLoadedRunsTheServiceCheckAndShowsNothing) {
  AdWorld w(WithMode(Mode::Off));
  w.ctrl->ShowRewardAdButton();
  w.Frames(30);
  EXPECT_EQ(Sdk::LoadRequests(Format::Banner), 1);
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 1);
  EXPECT_EQ(Sdk::LoadRequests(Format::Rewarded), 0);
  EXPECT_FALSE(w.house->Showing());
  EXPECT_EQ(engine::Prefs::GetString("TIME_R"), "2021-9-9 12:00:00") << "nothing was shown";
}

struct StoredTimeCase {
  const char* key;
  const char* stored;    // "5" is stored as a number
  const char* repaired;  // what the start leaves; nullptr: the stored value stays
};

class GgCtrlStoredTime : public ::testing::TestWithParam<StoredTimeCase> {};

TEST_P(GgCtrlStoredTime, ADamagedTimeIsRepairedToTheFirstStartValueOnLoad) {
  const StoredTimeCase& c = GetParam();
  AdWorld w;
  // Stores a real integer under a key that is read as text, to cover a value of the wrong type as
  // well as bad text.
  if (std::string(c.stored) == "5") engine::Prefs::SetInt(c.key, 5);
  else engine::Prefs::SetString(c.key, c.stored);
  w.Restart();
  const std::string expected = c.repaired ? c.repaired : c.stored;
  EXPECT_EQ(engine::Prefs::GetString(c.key), expected);
  // Built for the undamaged rows too, where the line must be absent from the log.
  const std::string line = std::string(c.key) + " held " + c.stored + ", which is no time; set to " + expected;
  EXPECT_EQ(w.Logged(line), c.repaired != nullptr) << line;
}

// Each key is repaired to its own first-start value: the clock's time for TIME_I, the 2021 date
// for TIME_R. The last row shows that a valid value in the dashed form is kept as it stands and
// not rewritten with slashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, GgCtrlStoredTime,
    ::testing::Values(StoredTimeCase{"TIME_I", "5", "03/15/2024 20:30:00"},
                      StoredTimeCase{"TIME_R", "5", "2021-9-9 12:00:00"},
                      StoredTimeCase{"TIME_R", "99/99/99999 99:99:99", "2021-9-9 12:00:00"},
                      StoredTimeCase{"TIME_I", "02/30/2024 10:00:00", "03/15/2024 20:30:00"},
                      StoredTimeCase{"TIME_I", "01/02/2024 10:00:00", nullptr},
                      StoredTimeCase{"TIME_R", "2021-9-9 12:00:00", nullptr}));

struct PacingCase {
  const char* what;
  int type;                // 0 interstitial, 1 rewarded video
  const char* stored;      // empty: the test clock minus `secondsAgo`
  // Negative values put the stored time ahead of the clock.
  long long secondsAgo;
  int minutes;
};

class GgCtrlPacing : public ::testing::TestWithParam<PacingCase> {};

// The value is stored after the start, so this also shows that the preference is read at the call
// and not remembered from loading.
TEST_P(GgCtrlPacing, MinutesSinceTheLastShownAdvert) {
  const PacingCase& c = GetParam();
  AdWorld w;
  const char* key = c.type == 0 ? "TIME_I" : "TIME_R";
  if (*c.stored) engine::Prefs::SetString(key, c.stored);
  else w.StoreTime(key, c.secondsAgo);
  EXPECT_EQ(w.ctrl->GetTimeDifference(c.type), c.minutes) << c.what;
}

// One second ahead would truncate to 0 minutes and lock the advert, so a future time has to be
// recognised before truncation; INT_MAX then passes the ten-minute test. The last row counts 1
// minute to midnight, 31 + 29 + 14 = 74 days to 15 March, and 20 h 30 min more: 74 * 1440 + 20 *
// 60 + 31.
INSTANTIATE_TEST_SUITE_P(
    Cases, GgCtrlPacing,
    ::testing::Values(PacingCase{"9:59 is 9 minutes", 0, "", 9 * kMinute + 59, 9},
                      PacingCase{"10:00 is 10 minutes", 0, "", 10 * kMinute, 10},
                      PacingCase{"65 minutes", 0, "", 65 * kMinute, 65},
                      PacingCase{"2 days", 1, "", 2 * 1440 * kMinute, 2880},
                      PacingCase{"a future time is long ago", 1, "", -(5 * kMinute + 30), INT_MAX},
                      PacingCase{"one second ahead is long ago", 0, "", -1, INT_MAX},
                      PacingCase{"a year ahead is long ago", 0, "03/15/2025 20:30:00", 0, INT_MAX},
                      PacingCase{"now is 0 minutes", 1, "", 0, 0},
                      PacingCase{"the first-start form", 1, "2024-3-15 20:00:00", 0, 30},
                      PacingCase{"a damaged value is long ago", 1, "15.03.2024 20:00", 0, INT_MAX},
                      PacingCase{"across a year", 0, "12/31/2023 23:59:00", 0, 74 * 1440 + 20 * 60 + 31}));

struct LockCase {
  long long secondsAgo;
  bool free;
};

class GgCtrlInterstitialLock : public ::testing::TestWithParam<LockCase> {};

// No frame runs between the press and the check, since the cover must block input within the press
// itself.
TEST_P(GgCtrlInterstitialLock, TheCoverComesOnlyAfterTenWholeMinutes) {
  AdWorld w;
  w.Settle();
  w.StoreTime("TIME_I", GetParam().secondsAgo);
  w.ctrl->ShowInterstitialButton();
  EXPECT_EQ(CoverTakesInput(w), GetParam().free);
}

INSTANTIATE_TEST_SUITE_P(Boundary, GgCtrlInterstitialLock,
                         ::testing::Values(LockCase{9 * kMinute + 59, false}, LockCase{10 * kMinute, true},
                                           LockCase{65 * kMinute, true}, LockCase{-kMinute, true} /* ahead of the clock */));

// At 60 frames a second, 30 frames bring the alpha to 0.5 and 60 end the fade, when the
// interstitial is asked for. The cover then holds for 0.05 s, which is three frames: still
// blocking after two, released after the third.
TEST(GgCtrl, TheCoverFadesInForASecondThenTheInterstitialIsAskedFor) {
  AdWorld w;
  w.Settle();
  w.StoreTime("TIME_I", 11 * kMinute);
  w.ctrl->ShowInterstitialButton();
  EXPECT_TRUE(CoverTakesInput(w));
  EXPECT_EQ(w.ctrl->transitionPanel->alpha, 0);
  w.Frames(30);
  EXPECT_NEAR(w.ctrl->transitionPanel->alpha, 0.5f, 0.01f);
  EXPECT_FALSE(w.Logged("展示插屏"));
  w.ctrl->ShowInterstitialButton();  // a second press while it fades in
  w.Frames(30);
  EXPECT_TRUE(w.Logged("展示插屏"));
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), AdTime::Format(w.now));
  w.Frames(2);
  EXPECT_TRUE(CoverTakesInput(w)) << "for 0.05 s more";
  w.Frames(1);
  EXPECT_FALSE(CoverTakesInput(w));
  EXPECT_EQ(w.ctrl->transitionPanel->alpha, 0);
  EXPECT_TRUE(w.house->Showing());
  ASSERT_TRUE(w.WatchToTheEnd());
  w.house->Close();
  // Gives an advert queued by the second press a second in which to appear.
  w.Frames(60);
  EXPECT_FALSE(w.house->Showing()) << "one advert for the two presses";
}

// Without a presenter the show fails after it was accepted. The two requests are the one from the
// start and the replacement for the advert that was lost.
TEST(GgCtrl, AnInterstitialTheGameCannotDrawIsReplacedByANewOne) {
  AdWorld w;
  w.Settle();
  w.StoreTime("TIME_I", 30 * kMinute);
  Sdk::SetPresenter(nullptr);
  w.ctrl->ShowInterstitialButton();
  w.Frames(120);
  EXPECT_TRUE(w.Logged("===============插屏显示失败==============="));
  // The show had been started when the service answered, so it counts.
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), AdTime::Format(w.now));
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 2);
  EXPECT_TRUE(w.gg->IsInterstitialLoaded());
}

TEST(GgCtrl, ARestartNeverResetsStoredTimes) {
  AdWorld w;
  w.StoreTime("TIME_I", 3 * kMinute);
  w.StoreTime("TIME_R", 8 * kMinute);
  const std::string interstitial = engine::Prefs::GetString("TIME_I");
  const std::string video = engine::Prefs::GetString("TIME_R");
  w.AdvanceClock(kMinute);
  w.Restart();
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), interstitial);
  EXPECT_EQ(engine::Prefs::GetString("TIME_R"), video);
  EXPECT_EQ(w.ctrl->GetTimeDifference(0), 4);
  EXPECT_EQ(w.ctrl->GetTimeDifference(1), 9);
}

// The clock moves a minute first, so that 20:31:00 can be told from the 20:30:00 of the first
// start and proves a fresh write.
TEST(GgCtrl, AnEmptyStoredTimeIsSetAgainAtTheNextStart) {
  AdWorld w;
  engine::Prefs::SetString("TIME_I", "");
  engine::Prefs::SetString("TIME_R", "");
  w.AdvanceClock(kMinute);
  w.Restart();
  EXPECT_EQ(engine::Prefs::GetString("TIME_I"), "03/15/2024 20:31:00");
  EXPECT_EQ(engine::Prefs::GetString("TIME_R"), "2021-9-9 12:00:00");
}

// There is no restart here, so the repair on load does not run and the pacing itself meets the
// unreadable text.
TEST(GgCtrl, ADamagedStoredTimeCountsAsLongAgo) {
  AdWorld w;
  w.Settle();
  engine::Prefs::SetString("TIME_R", "yesterday");
  GgCtrl::AShowRewardAdPanel(true);
  EXPECT_FALSE(RingShown(w));
  EXPECT_TRUE(w.ctrl->yesButton->interactable);
  w.ctrl->ShowRewardAdButton();
  EXPECT_EQ(engine::Prefs::GetString("TIME_R"), AdTime::Format(w.now)) << "a video was shown and stored";
}

// The clock was set back, or the profile came from a device whose clock ran
// ahead: the stored time lies a year in the future.
TEST(GgCtrl, AVideoTimeAYearAheadLeavesTheOfferAvailable) {
  AdWorld w;
  w.Settle();
  // The negative age stores 03/15/2025 20:30:00, 365 days ahead of the clock.
  w.StoreTime("TIME_R", -365LL * 1440 * kMinute);
  GgCtrl::AShowRewardAdPanel(true);
  EXPECT_FALSE(RingShown(w)) << "no wait of a year";
  EXPECT_TRUE(w.ctrl->yesButton->interactable);
  w.ctrl->ShowRewardAdButton();
  EXPECT_EQ(engine::Prefs::GetString("TIME_R"), AdTime::Format(w.now)) << "a video was shown; its time is now";
  w.Frames(2);
  EXPECT_TRUE(w.house->Showing());
}

TEST(GgCtrl, AnInterstitialTimeAheadOfTheClockLetsTheNextOneCome) {
  AdWorld w;
  w.Settle();
  w.StoreTime("TIME_I", -3 * 1440 * kMinute);
  w.ctrl->ShowInterstitialButton();
  EXPECT_TRUE(CoverTakesInput(w));
}

TEST(GgCtrl, TheEventsAreAssignedAtCreationAndDroppedWithTheComponent) {
  AdWorld w;
  EXPECT_TRUE(static_cast<bool>(GgCtrl::AShowRewardAdPanel));
  EXPECT_TRUE(static_cast<bool>(GgCtrl::ADiamondCountTextSet));
  GgCtrl::ADiamondCountTextSet(42);
  EXPECT_EQ(w.ctrl->diamondCountText->text, "42");
  // From here on gg, ctrl and house dangle, so the test may touch only the static events. Code
  // that calls these events has to allow for their being unset.
  w.world.reset();
  EXPECT_FALSE(static_cast<bool>(GgCtrl::AShowRewardAdPanel));
  EXPECT_FALSE(static_cast<bool>(GgCtrl::ADiamondCountTextSet));
}

}  // namespace

namespace {

// The panel was opened with the offer free and is not reopened, so the end of the video must
// refresh it. The test clock has not moved while frames ran, which leaves the full wait of 10 - 0.
TEST(GgCtrl, TheOpenOfferShowsTheWaitOnceAVideoIsWatched) {
  AdWorld w;
  w.Settle();
  GgCtrl::AShowRewardAdPanel(true);
  ASSERT_TRUE(w.ctrl->yesButton->interactable);
  w.ctrl->ShowRewardAdButton();
  ASSERT_TRUE(w.WatchToTheEnd());
  w.Frames(30);
  EXPECT_TRUE(RingShown(w)) << "why Watch is refused now";
  EXPECT_EQ(w.ctrl->timeText->text, "10");
  EXPECT_FALSE(w.ctrl->yesButton->interactable);
}

// The panel is never opened through its event here; the refused press itself writes the ring, with
// 10 - 4 = 6 minutes left.
TEST(GgCtrl, APressWhileVideosAreLockedShowsHowLongToWait) {
  AdWorld w;
  w.Settle();
  w.StoreTime("TIME_R", 4 * kMinute);
  w.ctrl->ShowRewardAdButton();
  EXPECT_TRUE(RingShown(w));
  EXPECT_EQ(w.ctrl->timeText->text, "6");
  EXPECT_FALSE(w.ctrl->yesButton->interactable);
}

}  // namespace

// The advert service over the SDK stand-in, frame by frame.
#include <gtest/gtest.h>

#include <optional>

#include "tests/ads/AdWorld.h"

namespace {

using ads::Format;
using ads::Sdk;
using Mode = ads::Settings::Mode;

constexpr float kBannerLift = 150 + 10;  // 50 dp at density 3, plus the gap

// The optional tells "not called yet" from an answer of false, and the counter exposes a second
// call. The function from Get holds a pointer to this object, which must therefore stay in place
// while an answer is pending.
struct Callback {
  std::optional<bool> result;
  int calls = 0;
  std::function<void(bool)> Get() {
    return [this](bool r) { result = r; ++calls; };
  }
};

// The world has started but no frame has run at the first check, so initialisation cannot have
// been reported yet. Settle's four frames cover both that and the loads.
TEST(Gg, StartRequestsTheThreeAdvertsOnceTheSdkIsReady) {
  AdWorld w;
  EXPECT_EQ(Sdk::LoadRequests(Format::Banner), 0) << "not before initialisation has completed";
  w.Settle();
  for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded})
    EXPECT_EQ(Sdk::LoadRequests(f), 1) << static_cast<int>(f);
  EXPECT_EQ(w.gg->LoadResult(AdType::Bad), 2);
  EXPECT_TRUE(w.gg->IsBannerShow());
  EXPECT_TRUE(w.gg->IsInterstitialLoaded());
  EXPECT_TRUE(w.gg->IsRewardAdLoaded());
  EXPECT_TRUE(w.Logged("横幅加载完成"));
  EXPECT_TRUE(w.Logged("===============插屏加载成功==============="));
  EXPECT_TRUE(w.Logged("===============视频加载成功==============="));
}

// The failed refresh sends no 0 to the listeners, so the list holds two equal lifts with nothing
// between them. The second comes from the retry ten seconds after the failure.
TEST(Gg, ABannerThatLoadsFailsOnceAndLoadsAgainLiftsTheContentTwice) {
  AdWorld w;
  w.Settle();
  EXPECT_EQ(w.lifts, (std::vector<float>{kBannerLift}));
  Sdk::ScriptLoads(Format::Banner, {false});
  Sdk::RefreshBanners();
  w.Settle();
  EXPECT_FALSE(w.gg->IsBannerShow());
  EXPECT_EQ(w.gg->LoadResult(AdType::Bad), 1);
  EXPECT_TRUE(w.Logged("横幅加载失败"));
  w.AdvanceMs(10000);
  w.Settle();
  EXPECT_EQ(w.lifts, (std::vector<float>{kBannerLift, kBannerLift}));
  EXPECT_TRUE(w.gg->IsBannerShow());
}

// The second load does reach the SDK, but a banner already counted as showing does not announce
// its height again.
TEST(Gg, ABannerThatLoadsTwiceInARowLiftsTheContentOnce) {
  AdWorld w;
  w.Settle();
  Sdk::RefreshBanners();
  w.Settle();
  EXPECT_EQ(Sdk::LoadRequests(Format::Banner), 2);
  EXPECT_EQ(w.lifts, (std::vector<float>{kBannerLift}));
}

class GgNoNetwork : public ::testing::TestWithParam<Format> {};

TEST_P(GgNoNetwork, EachKindIsRequestedAgainEveryTenSeconds) {
  AdWorld w(WithMode(Mode::NoFill));
  const Format kind = GetParam();
  std::vector<int> requests;
  // Sampling at 5, 15 and 25 s falls halfway between the retries near 10 and 20 s, so a few frames
  // of load delay cannot change the counts.
  for (int64_t at : {5000, 10000, 10000}) {
    w.AdvanceMs(at);
    requests.push_back(Sdk::LoadRequests(kind));
  }
  // At 5 s, 15 s and 25 s of game time.
  EXPECT_EQ(requests, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(w.lifts.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, GgNoNetwork, ::testing::Values(Format::Banner, Format::Interstitial, Format::Rewarded));

// At double speed 5.1 s of running time pass the ten-second retry; a timer on unscaled time would
// still show one request.
TEST(Gg, RetriesCountScaledGameTime) {
  AdWorld w(WithMode(Mode::NoFill));
  w.world->engine.SetTimeScale(2);
  w.AdvanceMs(5000 + 100);  // 10.2 s of game time
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 2);
}

// The answer and the cleared loaded flag come within the call, while the advert itself needs a
// frame to appear.
TEST(Gg, ShowRewardAdWithALoadedVideoShowsItAndCallsBackTrueAtOnce) {
  AdWorld w;
  w.Settle();
  Callback cb;
  w.gg->ShowRewardAd(cb.Get());
  EXPECT_EQ(cb.result, true);
  EXPECT_FALSE(w.gg->IsRewardAdLoaded()) << "the show took it";
  w.Frames(1);
  EXPECT_TRUE(w.house->Showing());
}


class GgReward : public ::testing::TestWithParam<int> {};

// Whatever amount the SDK reports, the balance goes from 7 to 8. The reward is earned by watching
// to the end, as the advert is never closed here, and the last 60 frames make sure it is not paid
// twice.
TEST_P(GgReward, EarningTheRewardAddsExactlyOneDiamondSavesAndWritesTheLabel) {
  ads::Settings settings;
  settings.rewardAmount = GetParam();
  AdWorld w(settings);
  w.Settle();
  DbManager::MyDb.Diamond = 7;
  w.gg->ShowRewardAd(nullptr);
  ASSERT_TRUE(w.WatchToTheEnd());
  EXPECT_EQ(DbManager::MyDb.Diamond, 7) << "handed to the main thread, not changed on the SDK's";
  w.Frames(2);
  EXPECT_EQ(DbManager::MyDb.Diamond, 8);
  EXPECT_EQ(w.saves, 1);
  EXPECT_EQ(w.ctrl->diamondCountText->text, "8");
  w.Frames(60);
  EXPECT_EQ(DbManager::MyDb.Diamond, 8);
}

// The 10 is what shows that the SDK's amount is ignored; with 1 alone both readings would pass.
INSTANTIATE_TEST_SUITE_P(SdkAmounts, GgReward, ::testing::Values(1, 10));

// Showing uses up the video loaded at the start, so closing it has to trigger the second request.
TEST(Gg, AClosedVideoThatWasUsedUpIsLoadedAgain) {
  AdWorld w;
  w.Settle();
  w.gg->ShowRewardAd(nullptr);
  ASSERT_TRUE(w.WatchToTheEnd());
  w.house->Close();
  w.Settle();
  EXPECT_TRUE(w.Logged("===============(测试)关闭视频后 如果视频是未加载状态就再次加载==============="));
  EXPECT_EQ(Sdk::LoadRequests(Format::Rewarded), 2);
  EXPECT_TRUE(w.gg->IsRewardAdLoaded());
}

TEST(Gg, AClosedInterstitialIsLoadedAgain) {
  AdWorld w;
  w.Settle();
  Callback cb;
  w.gg->ShowInterstitial(cb.Get());
  EXPECT_EQ(cb.result, true);
  ASSERT_TRUE(w.WatchToTheEnd());
  w.house->Close();
  w.Settle();
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 2);
  EXPECT_TRUE(w.gg->IsInterstitialLoaded());
}

TEST(Gg, ShowInterstitialWithNothingLoadedAndAFailingLoadCallsBackFalseWithTwoRequests) {
  // Switched off: initialisation never completes, so nothing exists yet.
  AdWorld w(WithMode(Mode::Off));
  // The load asked for fails; the one asked at once afterwards fills.
  Sdk::ScriptLoads(Format::Interstitial, {false, true});
  Callback cb;
  w.gg->ShowInterstitial(cb.Get());
  // Bounded to ten frames, so an answer that never comes fails the next check and does not hang
  // the run.
  for (int f = 0; f < 10 && !cb.result; ++f) w.Frames(1);
  EXPECT_EQ(cb.result, false);
  EXPECT_TRUE(w.Logged("===============插页广告没加载好==============="));
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 2) << "the failed one and the one asked at once";
  w.Settle();
  EXPECT_TRUE(w.gg->IsInterstitialLoaded());
  w.AdvanceMs(10000);
  EXPECT_EQ(Sdk::LoadRequests(Format::Interstitial), 3) << "and the reload 10 seconds after the failure";
  // The later loads, including the one that filled, must not answer the same caller again.
  EXPECT_EQ(cb.calls, 1);
}

TEST(Gg, ShowRewardAdWithNothingLoadedWaitsForAFreshLoad) {
  AdWorld w(WithMode(Mode::Off));
  // A scripted result is served even in the Off mode, which lets this single load fill while
  // nothing was loaded at the start.
  Sdk::ScriptLoads(Format::Rewarded, {true});
  Callback cb;
  w.gg->ShowRewardAd(cb.Get());
  EXPECT_FALSE(cb.result);
  for (int f = 0; f < 10 && !cb.result; ++f) w.Frames(1);
  EXPECT_EQ(cb.result, true);
  w.Frames(2);
  EXPECT_TRUE(w.house->Showing());
}

TEST(Gg, InitCheckWhileTheBannerShowsCallsBackTrueWithoutAnyRequest) {
  AdWorld w;
  w.Settle();
  std::vector<int> before;
  for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded}) before.push_back(Sdk::LoadRequests(f));
  Callback cb;
  w.gg->InitCheck(cb.Get());
  // Checked before any frame runs: a showing banner is proof enough for an immediate answer. The
  // frames that follow would bring out a request made late.
  EXPECT_EQ(cb.result, true);
  w.Settle();
  std::vector<int> after;
  for (Format f : {Format::Banner, Format::Interstitial, Format::Rewarded}) after.push_back(Sdk::LoadRequests(f));
  EXPECT_EQ(after, before);
}

struct CheckCase {
  bool bannerFills, interstitialFills, verdict;
};

class GgInitCheck : public ::testing::TestWithParam<CheckCase> {};

// The verdict is the OR of the two loads, so one success is enough and a lone failure must not
// settle the answer as false.
TEST_P(GgInitCheck, FailsOnlyWhenBannerAndInterstitialBothFail) {
  AdWorld w(WithMode(Mode::Off));
  Sdk::ScriptLoads(Format::Banner, {GetParam().bannerFills});
  Sdk::ScriptLoads(Format::Interstitial, {GetParam().interstitialFills});
  Callback cb;
  w.gg->InitCheck(cb.Get());
  for (int f = 0; f < 10 && !cb.result; ++f) w.Frames(1);
  EXPECT_EQ(cb.result, GetParam().verdict);
  EXPECT_EQ(Sdk::LoadRequests(Format::Rewarded), 0) << "the video is not asked for";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GgInitCheck,
                         ::testing::Values(CheckCase{false, false, false}, CheckCase{true, false, true},
                                           CheckCase{false, true, true}, CheckCase{true, true, true}));

TEST(Gg, DestroyBannerTakesItAwayAndLowersTheContent) {
  AdWorld w;
  w.Settle();
  w.gg->DestroyBanner();
  EXPECT_FALSE(w.gg->IsBannerShow());
  // The 0 is what tells listeners to drop the content back down, and it arrives without a frame in
  // between.
  EXPECT_EQ(w.lifts, (std::vector<float>{kBannerLift, 0}));
}

// NoFill leaves retries waiting when the node is destroyed, and 25 s would cover two of them. The
// dispatcher sits on the same node and goes with it, so the queue is run by hand to show that no
// leftover action reaches the service.
TEST(Gg, AServiceDestroyedMidWaitStopsQuietly) {
  AdWorld w(WithMode(Mode::NoFill));
  w.Settle();
  w.gg->node()->Destroy();
  w.AdvanceMs(25000);
  // Nor did a frame run into the destroyed service.
  EXPECT_EQ(Sdk::LoadRequests(Format::Banner), 1);
  Sdk::RunMainThreadActions();
  EXPECT_EQ(Sdk::LoadRequests(Format::Banner), 1);
}

}  // namespace

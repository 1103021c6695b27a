/*
 * Loads adverts through the SDK, shows them on request and pays the reward for a video. Each
 * request function builds a fresh advert object, attaches its handlers and only then starts the
 * load; the load handlers write the outcome to _loadResult and queue the rest for the main thread.
 * The coroutines that wait for a load reset that entry, request again and wait until it is no
 * longer zero. Since the service may go away during a wait, they hold a weak copy of _alive and
 * test it before they touch a member again.
 */
#include "ads/Gg.h"

#include "hubs/DbManager.h"
#include "hubs/GgCtrl.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/Log.h"
#include "shell/SafeAreaSet.h"

// Build settings; the defaults are the house adverts' own units.
#ifndef BT_AD_BANNER_UNIT
#define BT_AD_BANNER_UNIT "house/1001"
#endif
#ifndef BT_AD_INTERSTITIAL_UNIT
#define BT_AD_INTERSTITIAL_UNIT "house/1002"
#endif
#ifndef BT_AD_REWARDED_UNIT
#define BT_AD_REWARDED_UNIT "house/1003"
#endif

const char* const Gg::kBannerUnit = BT_AD_BANNER_UNIT;
const char* const Gg::kInterstitialUnit = BT_AD_INTERSTITIAL_UNIT;
const char* const Gg::kRewardedUnit = BT_AD_REWARDED_UNIT;

namespace {
constexpr int64_t kReloadMs = 10000;
// The enum values double as positions in _loadResult, which has three entries, so a new advert
// kind needs a larger array as well.
constexpr size_t Index(AdType at) { return static_cast<size_t>(at); }

// A report written on the SDK thread is read from the next frame on, when
// the frame loop has let that thread catch up with the request: so the
// frame an answer arrives in is the same on every run.
engine::NextFrameAwaiter FirstReadNextFrame() { return engine::NextFrame(); }
}  // namespace

Gg::~Gg() { DropAdverts(); }

void Gg::OnDestroy() {
  // The adverts go before _alive: their handlers copy _alive on the SDK thread through
  // OnMainThread, and resetting it while one could still run would be a data race.
  DropAdverts();
  _alive.reset();
}

void Gg::DropAdverts() {
  // Each destruction waits for an event of that advert being raised, so no
  // handler runs on the SDK thread once these are gone.
  _bannerView.reset();
  _interstitial.reset();
  _rewardedAd.reset();
}

void Gg::OnMainThread(std::function<void(Gg&)> work) {
  std::weak_ptr<Gg*> alive = _alive;
  ads::Sdk::RunOnMainThread([alive, work = std::move(work)] {
    // The lock keeps only the pointer cell alive, not the service. Once OnDestroy has reset _alive
    // it fails, and work still queued is dropped.
    if (auto self = alive.lock()) work(**self);
  });
}

void Gg::ShowDebugMsg(const std::string& msg) { engine::Log::Write("===============" + msg + "==============="); }

void Gg::Start() {
  _bannerID = kBannerUnit;
  _interstitialID = kInterstitialUnit;
  _rewardedID = kRewardedUnit;
  // No advert owns this callback, so DropAdverts cannot hold it back. It therefore captures the
  // weak pointer instead of this, and looks at it on the main thread.
  std::weak_ptr<Gg*> alive = _alive;
  ads::Sdk::Initialize([alive] {
    ads::Sdk::RunOnMainThread([alive] {
      auto self = alive.lock();
      if (!self) return;
      Gg& gg = **self;
      gg.RequestBanner();
      gg.RequestInterstitial();
      gg.RequestRewardedAd();
    });
  });
}

int Gg::GetResult(AdType at, bool isSet, int value) {
  if (isSet) _loadResult[Index(at)] = value;
  return _loadResult[Index(at)];
}

void Gg::InitResult() {
  for (auto& result : _loadResult) result = 0;
}

// The report in _loadResult is not cleared by showing the advert, so readiness is asked of the
// advert itself.
bool Gg::IsInterstitialLoaded() const { return _interstitial && _interstitial->IsLoaded(); }
bool Gg::IsRewardAdLoaded() const { return _rewardedAd && _rewardedAd->IsLoaded(); }

// ---- Requests; their handlers run on the SDK thread ----

void Gg::RequestBanner() {
  _bannerView.reset();
  _bannerView = std::make_unique<ads::Banner>(_bannerID, ads::AdSize::Banner, ads::AdPosition::Bottom);
  ads::Banner* banner = _bannerView.get();
  banner->OnLoaded([this, banner] {
    // A banner that reloads while it shows keeps the content where it is.
    if (!_isBannerShow) {
      // Read while the banner still exists and passed on by value: by the next frame it may have
      // been replaced. The flag is set only after the test above, or the first load would never
      // lift the content.
      const float h = banner->GetHeightInPixels();
      OnMainThread([h](Gg&) { SafeAreaSet::ActionBannerLiftUp(h + 10); });
    }
    _isBannerShow = true;
    _loadResult[Index(AdType::Bad)] = 2;
    OnMainThread([](Gg&) { engine::Log::Write("横幅加载完成"); });
  });
  banner->OnFailedToLoad([this](const ads::LoadError&) {
    _isBannerShow = false;
    _loadResult[Index(AdType::Bad)] = 1;
    OnMainThread([](Gg& gg) {
      engine::Spawn(gg.WaitBannerReload());
      engine::Log::Write("横幅加载失败");
    });
  });
  banner->LoadAd(CreateAdRequest());
}

void Gg::RequestInterstitial() {
  _interstitial.reset();
  _interstitial = std::make_unique<ads::Interstitial>(_interstitialID);
  ads::Interstitial* interstitial = _interstitial.get();
  const int id = interstitial->Id();
  interstitial->OnClosed([this, id] {
    OnMainThread([id](Gg& gg) {
      // The advert may have been replaced between the close and this frame. The id keeps a
      // successor, which has already started its own load, from being asked to load again.
      if (gg._interstitial && gg._interstitial->Id() == id) gg._interstitial->LoadAd(CreateAdRequest());
    });
  });
  interstitial->OnFailedToLoad([this](const ads::LoadError&) {
    _loadResult[Index(AdType::Iad)] = 1;
    OnMainThread([](Gg& gg) {
      engine::Spawn(gg.WaitInterstitialReload());
      ShowDebugMsg("插屏加载失败");
    });
  });
  interstitial->OnLoaded([this] {
    _loadResult[Index(AdType::Iad)] = 2;
    OnMainThread([](Gg&) { ShowDebugMsg("插屏加载成功"); });
  });
  interstitial->OnFailedToShow([this] {
    OnMainThread([](Gg& gg) {
      // Replacing the advert is left to the main thread: done in the handler itself, the
      // destruction would wait for the very event it is running in.
      gg.RequestInterstitial();
      ShowDebugMsg("插屏显示失败");
    });
  });
  interstitial->LoadAd(CreateAdRequest());
}

void Gg::RequestRewardedAd() {
  _rewardedAd = std::make_unique<ads::RewardedVideo>(_rewardedID);
  ads::RewardedVideo* video = _rewardedAd.get();
  const int id = video->Id();
  video->OnFailedToLoad([this](const ads::LoadError&) {
    _loadResult[Index(AdType::Rad)] = 1;
    OnMainThread([](Gg& gg) {
      engine::Spawn(gg.WaitRewardAdReload());
      ShowDebugMsg("视频加载失败");
    });
  });
  video->OnLoaded([this] {
    _loadResult[Index(AdType::Rad)] = 2;
    OnMainThread([](Gg&) { ShowDebugMsg("视频加载成功"); });
  });
  video->OnClosed([this, id] {
    OnMainThread([id](Gg& gg) {
      if (!gg._rewardedAd || gg._rewardedAd->Id() != id || gg._rewardedAd->IsLoaded()) return;
      ShowDebugMsg("(测试)关闭视频后 如果视频是未加载状态就再次加载");
      gg._rewardedAd->LoadAd(CreateAdRequest());
    });
  });
  // One diamond per reward, whatever the SDK says it is worth.
  video->OnUserEarnedReward([this](const ads::Reward&) {
    OnMainThread([](Gg&) {
      AddDiamonds(DbManager::MyDb);
      DbManager::ASaveLoadData(true);
      GgCtrl::ADiamondCountTextSet(DbManager::MyDb.Diamond);
    });
  });
  video->LoadAd(CreateAdRequest());
}

void Gg::DestroyBanner() {
  if (_bannerView) {
    _bannerView->Hide();
    _bannerView.reset();
  }
  _isBannerShow = false;
  SafeAreaSet::ActionBannerLiftUp(0);
}

// ---- Steps on the main thread ----

engine::Task<> Gg::WaitBannerReload() {
  // Copied into the coroutine's frame before the wait, because this may be gone after it. The
  // other two reloads do the same.
  std::weak_ptr<Gg*> alive = _alive;
  co_await engine::Delay(kReloadMs);
  if (alive.expired()) co_return;
  RequestBanner();
}

engine::Task<> Gg::WaitInterstitialReload() {
  std::weak_ptr<Gg*> alive = _alive;
  co_await engine::Delay(kReloadMs);
  if (alive.expired()) co_return;
  RequestInterstitial();
}

engine::Task<> Gg::WaitRewardAdReload() {
  std::weak_ptr<Gg*> alive = _alive;
  co_await engine::Delay(kReloadMs);
  if (alive.expired()) co_return;
  RequestRewardedAd();
}

// Shows nothing itself: it answers 2 for a loaded advert and 1 for a failed one, and also 1 when
// the service goes away during the wait. There is no time limit; it ends with a report or with the
// service.
engine::Task<int> Gg::WaitAdLoadAndShow(AdType adType) {
  std::weak_ptr<Gg*> alive = _alive;
  // The advert asked again goes before the report is reset, so no late
  // report of the old one can stand for the new one.
  if (adType == AdType::Iad) _interstitial.reset();
  if (adType == AdType::Rad) _rewardedAd.reset();
  GetResult(adType, true, 0);
  if (adType == AdType::Iad) RequestInterstitial();
  if (adType == AdType::Rad) RequestRewardedAd();
  // The order inside matters: once alive has expired, the test stops before it reads _loadResult
  // through a dangling this.
  auto reported = [alive, this, adType] { return alive.expired() || _loadResult[Index(adType)] > 0; };
  co_await FirstReadNextFrame();
  co_await engine::WaitUntil(reported);
  if (alive.expired()) co_return 1;
  co_return _loadResult[Index(adType)].load();
}

// True means that Show was called, either at once or after a new load. After a failed load the
// caller gets false, and another request is started so that an advert may be ready next time.
engine::Task<bool> Gg::WaitShowInterstitialAd() {
  std::weak_ptr<Gg*> alive = _alive;
  if (IsInterstitialLoaded()) {
    _interstitial->Show();
    co_return true;
  }
  const int result = co_await WaitAdLoadAndShow(AdType::Iad);
  if (alive.expired()) co_return false;
  if (result == 2 && _interstitial) {
    _interstitial->Show();
    co_return true;
  }
  ShowDebugMsg("插页广告没加载好");
  RequestInterstitial();
  co_return false;
}

engine::Task<bool> Gg::WaitShowRewardedAd() {
  std::weak_ptr<Gg*> alive = _alive;
  if (IsRewardAdLoaded()) {
    _rewardedAd->Show();
    co_return true;
  }
  const int result = co_await WaitAdLoadAndShow(AdType::Rad);
  if (alive.expired()) co_return false;
  if (result == 2 && _rewardedAd) {
    _rewardedAd->Show();
    co_return true;
  }
  ShowDebugMsg("奖励视频没加载好");
  RequestRewardedAd();
  co_return false;
}

engine::Task<bool> Gg::_initCheck() {
  std::weak_ptr<Gg*> alive = _alive;
  if (_isBannerShow || IsInterstitialLoaded() || IsRewardAdLoaded()) co_return true;
  const bool bannerShowing = _isBannerShow;
  const bool interstitialLoaded = IsInterstitialLoaded();
  // As in WaitAdLoadAndShow: the adverts asked again go first.
  if (!bannerShowing) _bannerView.reset();
  if (!interstitialLoaded) _interstitial.reset();
  InitResult();
  if (bannerShowing) GetResult(AdType::Bad, true, 2);
  else RequestBanner();
  if (interstitialLoaded) GetResult(AdType::Iad, true, 2);
  else RequestInterstitial();
  auto bothReported = [alive, this] {
    return alive.expired() || (_loadResult[Index(AdType::Bad)] > 0 && _loadResult[Index(AdType::Iad)] > 0);
  };
  co_await FirstReadNextFrame();
  co_await engine::WaitUntil(bothReported);
  if (alive.expired()) co_return false;
  // One of the two is enough: reports 1 and 2 give true, 1 and 1 give false.
  co_return !(_loadResult[Index(AdType::Bad)] == 1 && _loadResult[Index(AdType::Iad)] == 1);
}

// Takes the task and the callback by value, so that the coroutine's frame owns them until the step
// is done. If the service has gone meanwhile, the callback is not called at all, not even with
// false.
engine::Task<> Gg::Report(engine::Task<bool> step, std::function<void(bool)> callBack) {
  std::weak_ptr<Gg*> alive = _alive;
  const bool result = co_await step;
  if (!alive.expired() && callBack) callBack(result);
}

void Gg::InitCheck(std::function<void(bool)> callBack) { engine::Spawn(Report(_initCheck(), std::move(callBack))); }

void Gg::ShowInterstitial(std::function<void(bool)> callBack) {
  engine::Spawn(Report(WaitShowInterstitialAd(), std::move(callBack)));
}

void Gg::ShowRewardAd(std::function<void(bool)> callBack) {
  engine::Spawn(Report(WaitShowRewardedAd(), std::move(callBack)));
}

#pragma once
// The advert service: the game's only contact with the advertising SDK.
//
// It keeps a banner at the bottom of the screen, an interstitial and a
// rewarded video loaded, retries every failed load 10 seconds (game time)
// later, without limit, and shows an interstitial or a video on request,
// telling the caller whether one was shown. Load reports, per kind:
// 0 none since the last reset, 1 failed, 2 loaded.
//
// Threads. The SDK raises its events on its own thread. There the handlers
// only record the load report (one integer the main thread reads once a
// frame) and the banner's showing flag; everything else, the log lines,
// the 10-second waits, new requests, the banner lift and the reward's
// profile update, is handed to the main thread's next frame. The reward
// then never overlaps another use of the profile, and the debug log is
// written from one thread only.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdUnits.h"
#include "platform/async/Task.h"
#include "platform/engine/Node.h"

enum class AdType { Bad = 0, Iad = 1, Rad = 2 };

class Gg : public engine::ComponentOf<Gg> {
 public:
  // The build's ad unit identifiers.
  static const char* const kBannerUnit;
  static const char* const kInterstitialUnit;
  static const char* const kRewardedUnit;

  Gg() = default;
  Gg(const Gg&) = delete;
  ~Gg() override;

  void Start() override;
  void OnDestroy() override;

  void InitCheck(std::function<void(bool)> callBack);
  void ShowInterstitial(std::function<void(bool)> callBack);
  void ShowRewardAd(std::function<void(bool)> callBack);
  bool IsInterstitialLoaded() const;
  bool IsRewardAdLoaded() const;
  // No flow of the game calls it.
  void DestroyBanner();

  int LoadResult(AdType at) const { return _loadResult[static_cast<size_t>(at)]; }
  bool IsBannerShow() const { return _isBannerShow; }

 private:
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedAd();
  static ads::AdRequest CreateAdRequest() { return {}; }
  int GetResult(AdType at, bool isSet, int value);
  void InitResult();
  engine::Task<> WaitBannerReload();
  engine::Task<> WaitInterstitialReload();
  engine::Task<> WaitRewardAdReload();
  engine::Task<int> WaitAdLoadAndShow(AdType adType);
  engine::Task<bool> WaitShowInterstitialAd();
  engine::Task<bool> WaitShowRewardedAd();
  engine::Task<bool> _initCheck();
  engine::Task<> Report(engine::Task<bool> step, std::function<void(bool)> callBack);
  static void ShowDebugMsg(const std::string& msg);
  // Runs `work` on the main thread at its next frame, if this service is
  // still there then.
  void OnMainThread(std::function<void(Gg&)> work);
  void DropAdverts();

  std::unique_ptr<ads::Banner> _bannerView;
  std::unique_ptr<ads::Interstitial> _interstitial;
  std::unique_ptr<ads::RewardedVideo> _rewardedAd;
  std::string _bannerID;
  std::string _interstitialID;
  std::string _rewardedID;
  std::array<std::atomic<int>, 3> _loadResult{};
  std::atomic<bool> _isBannerShow{false};
  // Expires with the service; what was handed to the main thread checks it.
  std::shared_ptr<Gg*> _alive = std::make_shared<Gg*>(this);
};

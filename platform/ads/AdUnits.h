#pragma once
// The three kinds of advert. Each object belongs to one ad unit; it loads
// with a request, and its events are raised on the SDK thread (Sdk.h).
// Set the handlers before the first load. Destroying an object (or letting
// it go) waits for an event of it that is being raised, and none comes
// afterwards, so a handler may use whatever outlives the object.
//
// Calls may come from any thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/Sdk.h"

namespace ads {

// No targeting: the house adverts do not look at it.
struct AdRequest {};

struct LoadError {
  int code = 0;  // 0 internal (switched off), 3 no fill
  std::string message;
};

struct Reward {
  std::string type;
  int amount = 0;
};

// The standard banner: 320 by 50 density-independent pixels.
enum class AdSize { Banner };
enum class AdPosition { Bottom };

namespace detail {
struct AdState;
}

class AdUnit {
 public:
  AdUnit(const AdUnit&) = delete;
  AdUnit& operator=(const AdUnit&) = delete;
  ~AdUnit();
  void Destroy();
  int Id() const;
  const std::string& AdUnitId() const;

 protected:
  AdUnit(Format format, std::string adUnitId);
  std::shared_ptr<detail::AdState> state_;
};

class Banner : public AdUnit {
 public:
  Banner(std::string adUnitId, AdSize size, AdPosition position);
  void OnLoaded(std::function<void()> handler);
  void OnFailedToLoad(std::function<void(const LoadError&)> handler);
  void LoadAd(const AdRequest& request);
  void Hide();
  void Show();
  // Screen pixels: 50 density-independent pixels at the screen's density.
  float GetHeightInPixels() const;
};

class Interstitial : public AdUnit {
 public:
  explicit Interstitial(std::string adUnitId);
  void OnLoaded(std::function<void()> handler);
  void OnFailedToLoad(std::function<void(const LoadError&)> handler);
  void OnClosed(std::function<void()> handler);
  void OnFailedToShow(std::function<void()> handler);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Takes the loaded advert (it is no longer loaded) and presents it.
  void Show();
};

class RewardedVideo : public AdUnit {
 public:
  explicit RewardedVideo(std::string adUnitId);
  void OnLoaded(std::function<void()> handler);
  void OnFailedToLoad(std::function<void(const LoadError&)> handler);
  void OnClosed(std::function<void()> handler);
  void OnFailedToShow(std::function<void()> handler);
  void OnUserEarnedReward(std::function<void(const Reward&)> handler);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
};

}  // namespace ads

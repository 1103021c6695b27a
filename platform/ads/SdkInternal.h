#pragma once
// Shared between the SDK's entry points and its advert objects.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/AdUnits.h"

namespace ads::detail {

struct AdState {
  AdState(Format f, std::string unit, int serial) : format(f), unitId(std::move(unit)), id(serial) {}
  const Format format;
  const std::string unitId;
  const int id;
  // Held while one of this object's events is raised; Destroy takes it, so
  // no handler of a destroyed object is running or will run. Recursive: a
  // handler may destroy or reload its own object.
  std::recursive_mutex eventMutex;
  std::atomic<bool> destroyed{false};
  std::atomic<bool> loaded{false};
  std::atomic<bool> hidden{false};
  std::atomic<float> heightPixels{0};
  std::atomic<int> creative{0};
  // Under eventMutex.
  std::function<void()> onLoaded, onClosed, onFailedToShow;
  std::function<void(const LoadError&)> onFailedToLoad;
  std::function<void(const Reward&)> onEarnedReward;
};

int NextAdId();
int NextCreative();
void PostToSdkThread(std::function<void()> job);
void CountLoad(Format format);
// The outcome of one load: nothing when it fills.
std::optional<LoadError> DecideLoad(Format format);
void RegisterBanner(const std::shared_ptr<AdState>& state);
// One banner load on the SDK thread: the presenter draws what fills.
void StartBannerLoad(const std::shared_ptr<AdState>& state);
void ReportHandlerFault(const std::string& what);

// Raises one event of `state`; call on the SDK thread.
template <class F>
void Raise(AdState& state, F&& raise) {
  std::lock_guard lock(state.eventMutex);
  if (state.destroyed) return;
  try {
    raise();
  } catch (const std::exception& e) {
    ReportHandlerFault(e.what());
  } catch (...) {
    ReportHandlerFault("unknown fault");
  }
}

}  // namespace ads::detail

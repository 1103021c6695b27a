/*
 * Carries adverts from load request to screen and turns the outcome into events. Each advert
 * object shares an AdState with the jobs it queues, so the state outlives the object while a job
 * still holds it. Loads are decided on the SDK thread, which also raises the events; drawing goes
 * through the presenter on the main thread. A job runs later than the call that queued it, so the
 * load and show jobs test the destroyed flag again. A full-screen advert must be loaded again
 * after each show, while a banner appears by itself once loaded, unless hidden.
 */
#include "platform/ads/AdUnits.h"

#include "platform/ads/Presenter.h"
#include "platform/ads/SdkInternal.h"
#include "platform/android/DeviceProfile.h"
#include "platform/engine/Screen.h"

namespace ads {
namespace {

using detail::AdState;
using detail::Raise;

constexpr float kBannerHeightDp = 50;

// A previewed phone has its own density; a desktop window counts its
// height as a phone's 640 density-independent pixels.
float Density() {
  if (const android::DeviceProfile* device = android::PreviewedDevice()) return device->density;
  // A window 1280 pixels high gives 1280 / 640 = 2.0, which makes a banner 100 pixels high. The
  // cast keeps the fraction that integer division would drop.
  return static_cast<float>(engine::Screen::Height()) / 640.0f;
}

void ShowBannerOnMain(const std::shared_ptr<AdState>& state) {
  Sdk::RunOnMainThread([state] {
    // Tested here and not by the caller, since Hide, Destroy or a failed load may come while the
    // action waits in the queue.
    if (state->destroyed || state->hidden || !state->loaded) return;
    if (Presenter* presenter = Sdk::CurrentPresenter())
      presenter->ShowBanner({state->id, state->unitId, state->heightPixels, state->creative});
  });
}

// Counts the request at once, but leaves the outcome to the SDK thread, so the caller learns it
// from an event or IsLoaded. A load that fails also clears an earlier fill that was not yet shown.
void LoadFullScreen(const std::shared_ptr<AdState>& state) {
  if (state->destroyed) return;
  detail::CountLoad(state->format);
  detail::PostToSdkThread([state] {
    if (state->destroyed) return;
    std::optional<LoadError> error = detail::DecideLoad(state->format);
    state->loaded = !error;
    if (error) {
      Raise(*state, [&] { if (state->onFailedToLoad) state->onFailedToLoad(*error); });
    } else {
      state->creative = detail::NextCreative();
      Raise(*state, [&] { if (state->onLoaded) state->onLoaded(); });
    }
  });
}

// Posted, not called directly, so the handler runs on the SDK thread and never inside the caller's
// Show.
void RaiseFailedToShow(const std::shared_ptr<AdState>& state) {
  detail::PostToSdkThread([state] { Raise(*state, [&] { if (state->onFailedToShow) state->onFailedToShow(); }); });
}

void ShowFullScreen(const std::shared_ptr<AdState>& state) {
  if (state->destroyed) return;
  // Taken now, so a second show in the same frame finds nothing loaded.
  if (!state->loaded.exchange(false)) {
    RaiseFailedToShow(state);
    return;
  }
  Sdk::RunOnMainThread([state] {
    if (state->destroyed) return;
    // Read when the advert is presented, so a Configure call made after Show but before this
    // action still counts.
    Settings settings = Sdk::Current();
    FullScreenShow show;
    show.format = state->format;
    show.adUnitId = state->unitId;
    show.creative = state->creative;
    show.seconds = settings.fullScreenSeconds;
    // Other formats leave earnedReward empty, so a presenter has to test it before calling.
    if (state->format == Format::Rewarded) {
      Reward reward{"reward", settings.rewardAmount};
      show.earnedReward = [state, reward] {
        detail::PostToSdkThread([state, reward] {
          Raise(*state, [&] { if (state->onEarnedReward) state->onEarnedReward(reward); });
        });
      };
    }
    // The callbacks hold the state itself, not the advert object, so the presenter may call them
    // after the object is gone; Raise then drops the event.
    show.closed = [state] {
      detail::PostToSdkThread([state] { Raise(*state, [&] { if (state->onClosed) state->onClosed(); }); });
    };
    Presenter* presenter = Sdk::CurrentPresenter();
    // The fill was already taken above, so after a refusal the game needs a new load before it can
    // show again.
    if (!presenter || !presenter->PresentFullScreen(std::move(show))) RaiseFailedToShow(state);
  });
}

// Takes the lock that Raise holds while it reads and calls a handler, so a slot is not replaced
// from another thread in the middle of an event.
template <class F>
void SetHandler(AdState& state, F& slot, F handler) {
  std::lock_guard lock(state.eventMutex);
  slot = std::move(handler);
}

}  // namespace

namespace detail {
// Serves both Banner::LoadAd and Sdk::RefreshBanners, so a refresh counts as a load and raises the
// same events.
void StartBannerLoad(const std::shared_ptr<AdState>& state) {
  if (state->destroyed) return;
  CountLoad(Format::Banner);
  PostToSdkThread([state] {
    if (state->destroyed) return;
    std::optional<LoadError> error = DecideLoad(Format::Banner);
    if (error) {
      // A failed refresh leaves the last advert on screen, as a real one does.
      state->loaded = false;
      Raise(*state, [&] { if (state->onFailedToLoad) state->onFailedToLoad(*error); });
      return;
    }
    state->creative = NextCreative();
    state->loaded = true;
    // Queued before the event is raised, so main-thread actions queued by the onLoaded handler run
    // after the banner is drawn.
    ShowBannerOnMain(state);
    Raise(*state, [&] { if (state->onLoaded) state->onLoaded(); });
  });
}
}  // namespace detail

// Ids count up from 1 across all formats, and the presenter knows a banner by its id.
AdUnit::AdUnit(Format format, std::string adUnitId)
    : state_(std::make_shared<AdState>(format, std::move(adUnitId), detail::NextAdId())) {}

AdUnit::~AdUnit() { Destroy(); }

void AdUnit::Destroy() {
  {
    std::lock_guard lock(state_->eventMutex);
    // The exchange lets one caller do the clean-up; a repeat, such as the destructor after an
    // explicit Destroy, returns here.
    if (state_->destroyed.exchange(true)) return;
    state_->loaded = false;
    // Queued jobs may keep the state alive for a while, so the handlers are dropped now to release
    // what they captured.
    state_->onLoaded = nullptr;
    state_->onClosed = nullptr;
    state_->onFailedToShow = nullptr;
    state_->onFailedToLoad = nullptr;
    state_->onEarnedReward = nullptr;
  }
  if (state_->format == Format::Banner) {
    // Only the id is captured, as removal needs nothing else from the state. It is sent even if
    // the banner was never drawn, so a presenter must accept an id it has not seen.
    int id = state_->id;
    Sdk::RunOnMainThread([id] {
      if (Presenter* presenter = Sdk::CurrentPresenter()) presenter->RemoveBanner(id);
    });
  }
}

int AdUnit::Id() const { return state_->id; }
const std::string& AdUnit::AdUnitId() const { return state_->unitId; }

Banner::Banner(std::string adUnitId, AdSize, AdPosition) : AdUnit(Format::Banner, std::move(adUnitId)) {
  // Computed once: a later change of window height or device does not alter this banner's height.
  state_->heightPixels = kBannerHeightDp * Density();
  detail::RegisterBanner(state_);
}
void Banner::OnLoaded(std::function<void()> handler) { SetHandler(*state_, state_->onLoaded, std::move(handler)); }
void Banner::OnFailedToLoad(std::function<void(const LoadError&)> handler) {
  SetHandler(*state_, state_->onFailedToLoad, std::move(handler));
}
void Banner::LoadAd(const AdRequest&) { detail::StartBannerLoad(state_); }
void Banner::Hide() {
  // A repeated call does nothing. Loads go on while the banner is hidden, and their result is kept
  // for Show.
  if (state_->hidden.exchange(true)) return;
  int id = state_->id;
  Sdk::RunOnMainThread([id] {
    if (Presenter* presenter = Sdk::CurrentPresenter()) presenter->HideBanner(id);
  });
}
void Banner::Show() {
  // Only undoes Hide; a banner that was not hidden is drawn by its own load.
  if (!state_->hidden.exchange(false)) return;
  ShowBannerOnMain(state_);
}
float Banner::GetHeightInPixels() const { return state_->heightPixels; }

Interstitial::Interstitial(std::string adUnitId) : AdUnit(Format::Interstitial, std::move(adUnitId)) {}
void Interstitial::OnLoaded(std::function<void()> handler) { SetHandler(*state_, state_->onLoaded, std::move(handler)); }
void Interstitial::OnFailedToLoad(std::function<void(const LoadError&)> handler) {
  SetHandler(*state_, state_->onFailedToLoad, std::move(handler));
}
void Interstitial::OnClosed(std::function<void()> handler) { SetHandler(*state_, state_->onClosed, std::move(handler)); }
void Interstitial::OnFailedToShow(std::function<void()> handler) {
  SetHandler(*state_, state_->onFailedToShow, std::move(handler));
}
void Interstitial::LoadAd(const AdRequest&) { LoadFullScreen(state_); }
// Both flags are needed: a load already under way during Destroy can still set loaded afterwards.
bool Interstitial::IsLoaded() const { return state_->loaded && !state_->destroyed; }
void Interstitial::Show() { ShowFullScreen(state_); }

RewardedVideo::RewardedVideo(std::string adUnitId) : AdUnit(Format::Rewarded, std::move(adUnitId)) {}
void RewardedVideo::OnLoaded(std::function<void()> handler) { SetHandler(*state_, state_->onLoaded, std::move(handler)); }
void RewardedVideo::OnFailedToLoad(std::function<void(const LoadError&)> handler) {
  SetHandler(*state_, state_->onFailedToLoad, std::move(handler));
}
void RewardedVideo::OnClosed(std::function<void()> handler) { SetHandler(*state_, state_->onClosed, std::move(handler)); }
void RewardedVideo::OnFailedToShow(std::function<void()> handler) {
  SetHandler(*state_, state_->onFailedToShow, std::move(handler));
}
void RewardedVideo::OnUserEarnedReward(std::function<void(const Reward&)> handler) {
  SetHandler(*state_, state_->onEarnedReward, std::move(handler));
}
// Shares the interstitial's path; the format kept in the state picks the load script and adds the
// reward.
void RewardedVideo::LoadAd(const AdRequest&) { LoadFullScreen(state_); }
bool RewardedVideo::IsLoaded() const { return state_->loaded && !state_->destroyed; }
void RewardedVideo::Show() { ShowFullScreen(state_); }

}  // namespace ads

/*
 * Draws adverts for the SDK in widgets of the scene and answers through the callbacks it was
 * handed. The component registers itself as the SDK's presenter, to be called for showing and
 * hiding the banner and for full-screen adverts. PresentFullScreen keeps the request in _show and
 * starts CountDown, which unlocks the close button at its end; Close then clears the state. Only
 * one full-screen advert runs at a time, and a second is refused.
 */
#include "ads/HouseAds.h"

#include <algorithm>
#include <string>

#include "hubs/Panels.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"

namespace {
constexpr int kCardBackCount = 8;
}

void HouseAds::Awake() {
  ads::Sdk::SetPresenter(this);
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
  // The banner and the full-screen panel are built hidden. Hiding them here
  // would give the controls under them a disabled look before those have
  // taken their own colours.
}

void HouseAds::OnDestroy() {
  // Another instance may have registered since, and its registration must stay.
  if (ads::Sdk::CurrentPresenter() == this) ads::Sdk::SetPresenter(nullptr);
}

engine::PanelGroup* HouseAds::BannerGroup() const {
  return bannerPanel ? bannerPanel->GetComponent<engine::PanelGroup>() : nullptr;
}

bool HouseAds::BannerShown() const {
  const engine::PanelGroup* group = BannerGroup();
  return group && group->alpha > 0;
}

void HouseAds::PaintBacks(const std::vector<engine::RawImage*>& images, int first) {
  for (size_t i = 0; i < images.size(); ++i) {
    if (!images[i]) continue;
    // Wraps after the eighth pattern: with first 6, three images load p1/6, p1/7 and p1/0.
    const int pattern = (first + static_cast<int>(i)) % kCardBackCount;
    if (engine::TexturePtr texture = engine::Resources::LoadTexture("p1/" + std::to_string(pattern)))
      images[i]->texture = texture;
  }
}

void HouseAds::ShowBanner(const ads::BannerSlot& slot) {
  _bannerId = slot.id;
  if (!drawBanner || !bannerPanel || !bannerPanel->Parent()) return;
  const float screenHeight = static_cast<float>(engine::Screen::Height());
  if (screenHeight <= 0) return;
  // Converts pixels to layout units: a parent 960 units high on a 1920-pixel screen gives 0.5, so
  // a banner of 150 pixels becomes 75 units high.
  const float unitsPerPixel = bannerPanel->Parent()->Size().y / screenHeight;
  bannerPanel->Rect().sizeDelta.y = slot.heightPixels * unitsPerPixel;
  GMethod::SetCg(BannerGroup(), true);
  PaintBacks(bannerBacks, slot.creative);
}

void HouseAds::HideBanner(int id) {
  // A late call for an earlier banner must not hide the one that replaced it.
  if (id == _bannerId) GMethod::SetCg(BannerGroup(), false);
}

void HouseAds::RemoveBanner(int id) { HideBanner(id); }

bool HouseAds::PresentFullScreen(ads::FullScreenShow show) {
  if (_showing || !fullScreenPanel) return false;
  _show = std::move(show);
  _showing = true;
  _closable = false;
  _remaining = std::max(0, _show.seconds);
  const bool rewarded = _show.format == ads::Format::Rewarded;
  if (interstitialTitle) interstitialTitle->SetActive(!rewarded);
  if (rewardedTitle) rewardedTitle->SetActive(rewarded);
  PaintBacks(showcase, _show.creative);
  if (fullScreenContent && safeArea) fullScreenContent->Rect().SetOffsetMax({0, safeArea->Rect().OffsetMax().y});
  if (closeButton) {
    closeButton->interactable = false;
    closeButton->node()->SetActive(false);
  }
  if (countdownRing) countdownRing->node()->SetActive(true);
  GMethod::SetCg(fullScreenPanel, true);
  ShowCountdown();
  engine::Spawn(CountDown());
  return true;
}

void HouseAds::ShowCountdown() {
  const int seconds = _show.seconds;
  // With 3 of 5 seconds left the ring is 0.6 full; an advert of zero length shows 0 instead of
  // dividing by zero.
  if (countdownRing) countdownRing->fillAmount = seconds > 0 ? static_cast<float>(_remaining) / static_cast<float>(seconds) : 0;
  if (countdownText) countdownText->text = std::to_string(_remaining);
}

// One step a second of game time: the digit and the ring change together,
// and nothing runs between them, so an idle window sleeps through a second.
engine::Task<> HouseAds::CountDown() {
  engine::NodeRef self(node());
  while (_remaining > 0) {
    co_await engine::Delay(1000);
    // The node, and this component with it, may have been destroyed during the wait.
    if (!self) co_return;
    --_remaining;
    ShowCountdown();
  }
  _closable = true;
  if (countdownRing) countdownRing->node()->SetActive(false);
  if (closeButton) {
    closeButton->node()->SetActive(true);
    closeButton->interactable = true;
    engine::Selectable::RefreshStates(closeButton->node());
  }
  if (_show.earnedReward) _show.earnedReward();
}

void HouseAds::Close() {
  if (!_showing || !_closable) return;
  _showing = false;
  _closable = false;
  GMethod::SetCg(fullScreenPanel, false);
  // The callback is taken out and the state cleared before the call: it may present the next
  // advert, which needs _showing to be false and would lose its own _show to a later reset.
  auto closed = std::move(_show.closed);
  _show = {};
  if (closed) closed();
}

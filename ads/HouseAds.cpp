#include "ads/HouseAds.h"

#include <cmath>
#include <string>

#include "hubs/Panels.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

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
  const float unitsPerPixel = bannerPanel->Parent()->Size().y / screenHeight;
  bannerPanel->Rect().sizeDelta.y = slot.heightPixels * unitsPerPixel;
  GMethod::SetCg(BannerGroup(), true);
  PaintBacks(bannerBacks, slot.creative);
}

void HouseAds::HideBanner(int id) {
  if (id == _bannerId) GMethod::SetCg(BannerGroup(), false);
}

void HouseAds::RemoveBanner(int id) { HideBanner(id); }

bool HouseAds::PresentFullScreen(ads::FullScreenShow show) {
  if (_showing || !fullScreenPanel) return false;
  _show = std::move(show);
  _showing = true;
  _closable = false;
  _remaining = static_cast<float>(_show.seconds);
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
  SetUpdating(true);
  return true;
}

void HouseAds::ShowCountdown() {
  const float seconds = static_cast<float>(_show.seconds);
  if (countdownRing) countdownRing->fillAmount = seconds > 0 ? std::max(0.0f, _remaining) / seconds : 0;
  if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, _remaining))));
}

void HouseAds::Update() {
  if (!_showing || _closable) return;
  _remaining -= engine::Time::DeltaTime();
  ShowCountdown();
  if (_remaining > 0) return;
  _closable = true;
  SetUpdating(false);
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
  auto closed = std::move(_show.closed);
  _show = {};
  if (closed) closed();
}

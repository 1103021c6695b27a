#include "hubs/GgCtrl.h"

#include <algorithm>
#include <climits>

#include "ads/AdTime.h"
#include "ads/Gg.h"
#include "hubs/Panels.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"

void GgCtrl::Awake() {
  AShowRewardAdPanel = [this](bool show) { ShowRewardAdPanel(show); };
  ADiamondCountTextSet = [this](int count) { DiamondCountTextSet(count); };
  _handlerOwner = this;
}

void GgCtrl::Start() {
  InitTimeDate();
  _gg = node()->GetComponent<Gg>();
}

void GgCtrl::OnDestroy() {
  if (_handlerOwner != this) return;
  AShowRewardAdPanel.Reset();
  ADiamondCountTextSet.Reset();
  _handlerOwner = nullptr;
}

void GgCtrl::RemapAfterClone(const engine::CloneMap& map) {
  transitionPanel = map.Remap(transitionPanel);
  videoAdPanel = map.Remap(videoAdPanel);
  timeRing = map.Remap(timeRing);
  timeText = map.Remap(timeText);
  yesButton = map.Remap(yesButton);
  diamondCountText = map.Remap(diamondCountText);
}

// A stored time that is no time (a number, an impossible date) is repaired
// to the first-start value as well, and said so in the log: kept, it would
// leave the pacing to chance.
void GgCtrl::InitTimeDate() {
  for (size_t index = 0; index < _dataName.size(); ++index) {
    const std::string stored = engine::Prefs::GetString(_dataName[index]);
    if (!stored.empty() && AdTime::Parse(stored)) continue;
    const std::string first = index == 0 ? AdTime::Format(AdTime::Now()) : kFirstRewardTime;
    if (!stored.empty())
      engine::Log::Write(_dataName[index] + " held " + stored + ", which is no time; set to " + first);
    engine::Prefs::SetString(_dataName[index], first);
  }
}

void GgCtrl::SaveTimeData(int type) {
  engine::Prefs::SetString(_dataName[static_cast<size_t>(type)], AdTime::Format(AdTime::Now()));
}

int GgCtrl::GetTimeDifference(int type) const {
  auto stored = AdTime::Parse(engine::Prefs::GetString(_dataName[static_cast<size_t>(type)]));
  // A damaged preference must not lock the advert for good, and neither
  // must a time ahead of the clock (the clock was set back, or the value came
  // from another device): both count as long ago.
  if (!stored) return INT_MAX;
  const AdTime::LocalTime now = AdTime::Now();
  if (AdTime::SecondsBetween(*stored, now) < 0) return INT_MAX;
  const long long minutes = AdTime::MinutesBetween(*stored, now);
  return static_cast<int>(std::clamp<long long>(minutes, INT_MIN, INT_MAX));
}

void GgCtrl::ShowRewardAdPanel(bool show) {
  GMethod::SetCg(videoAdPanel, show);
  if (show) TimeRingSet();
}

// The ring shows the wait as it was when the panel opened; it does not count
// down while the panel stays open.
void GgCtrl::TimeRingSet() {
  const int m = GetTimeDifference(1);
  engine::Log::Write(std::to_string(m));
  const bool locked = m < kPacingMinutes;
  if (timeRing) {
    timeRing->node()->SetActive(locked);
    if (locked) timeRing->fillAmount = std::clamp(static_cast<float>(kPacingMinutes - m) / kPacingMinutes, 0.0f, 1.0f);
  }
  if (locked && timeText) timeText->text = std::to_string(kPacingMinutes - m);
  if (yesButton) {
    yesButton->interactable = !locked;
    engine::Selectable::RefreshStates(yesButton->node());
  }
}

void GgCtrl::ShowRewardAdButton() {
  const int m = GetTimeDifference(1);
  engine::Log::Write("mcha=" + std::to_string(m) + "分");
  // Refused while videos are paced: the offer says why and for how long.
  if (m < kPacingMinutes) {
    TimeRingSet();
    return;
  }
  if (!_gg) return;
  if (_gg->IsRewardAdLoaded()) ShowRewardAd();
  else InitCheck();
}

void GgCtrl::ShowInterstitialButton() {
  const int m = GetTimeDifference(0);
  engine::Log::Write("mcha=" + std::to_string(m) + "分");
  // A second press while the cover fades in would ask for a second advert.
  if (m < kPacingMinutes || !_gg || _transitionBusy) return;
  if (_gg->IsInterstitialLoaded()) engine::Spawn(ShowTransitionPanel());
  else InitCheck();
}

engine::Task<> GgCtrl::ShowTransitionPanel() {
  engine::NodeRef self(node());
  _transitionBusy = true;
  SetTransitionPanel(true);
  while (transitionPanel && transitionPanel->alpha < 1) {
    co_await engine::NextFrame();
    if (!self) co_return;
    transitionPanel->alpha = std::min(1.0f, transitionPanel->alpha + engine::Time::DeltaTime());
  }
  engine::Log::Write("展示插屏");
  ShowInterstitial();
  co_await engine::DelaySeconds(0.05);
  if (!self) co_return;
  SetTransitionPanel(false);
  _transitionBusy = false;
}

void GgCtrl::SetTransitionPanel(bool start) {
  if (!transitionPanel) return;
  transitionPanel->alpha = 0;
  transitionPanel->interactable = start;
  transitionPanel->blocksRaycasts = start;
}

void GgCtrl::ShowInterstitial() {
  if (_gg) _gg->ShowInterstitial([this](bool success) { InterstitialResult(success); });
}

void GgCtrl::ShowRewardAd() {
  if (_gg) _gg->ShowRewardAd([this](bool success) { RewardAdResult(success); });
}

void GgCtrl::InitCheck() {
  if (_gg) _gg->InitCheck([this](bool success) { InitCheckResult(success); });
}

void GgCtrl::InterstitialResult(bool success) {
  if (success) SaveTimeData(0);
}

void GgCtrl::RewardAdResult(bool success) {
  if (!success) return;
  SaveTimeData(1);
  // The offer may still be open: it shows the new wait at once.
  TimeRingSet();
}

// The player sees nothing: the service keeps reloading what failed.
void GgCtrl::InitCheckResult(bool) {}

void GgCtrl::DiamondCountTextSet(int count) {
  if (diamondCountText) diamondCountText->text = std::to_string(count);
}

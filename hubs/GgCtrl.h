#pragma once
// When the player may see an advert, and the two screens around adverts:
// the rewarded-video offer with its waiting ring, and the cover that fades
// in before an interstitial.
//
// Pacing: at least 10 whole minutes between two shown interstitials, and
// between two shown rewarded videos. The wall-clock time of the last shown
// advert of each kind is a preference ("TIME_I", "TIME_R"; AdTime.h has the
// form). First start: "TIME_I" is now, so the first interstitial comes 10
// minutes into the first game; "TIME_R" is long ago, so a video may be
// watched at once. A stored time that cannot be read counts as long ago.
//
// Sits on the same object as the advert service `Gg`, its only user. The
// two events are assigned (one handler) when this is created.
#include <array>
#include <string>

#include "hubs/HubReset.h"
#include "platform/async/Task.h"
#include "platform/engine/Delegate.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"

class Gg;

class GgCtrl : public engine::ComponentOf<GgCtrl> {
 public:
  static inline engine::Action<bool> AShowRewardAdPanel;
  static inline engine::Action<int> ADiamondCountTextSet;
  static inline const hubs::HubReset kReset{[] {
    AShowRewardAdPanel.Reset();
    ADiamondCountTextSet.Reset();
  }};

  static constexpr int kPacingMinutes = 10;
  static inline const char* const kFirstRewardTime = "2021-9-9 12:00:00";

  engine::PanelGroup* transitionPanel = nullptr;
  engine::PanelGroup* videoAdPanel = nullptr;
  engine::Image* timeRing = nullptr;  // radial fill; timeText lies on it
  engine::Text* timeText = nullptr;
  engine::Button* yesButton = nullptr;
  engine::Text* diamondCountText = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  void ShowRewardAdPanel(bool show);
  void ShowRewardAdButton();
  void ShowInterstitialButton();

  // Minutes since the last shown advert of `type` (0 interstitial, 1
  // rewarded video); negative for a stored time in the future.
  int GetTimeDifference(int type) const;
  bool TransitionBusy() const { return _transitionBusy; }

 private:
  void InitTimeDate();
  void SaveTimeData(int type);
  void TimeRingSet();
  engine::Task<> ShowTransitionPanel();
  void SetTransitionPanel(bool start);
  void ShowInterstitial();
  void ShowRewardAd();
  void InitCheck();
  void InterstitialResult(bool success);
  void RewardAdResult(bool success);
  void InitCheckResult(bool success);
  void DiamondCountTextSet(int count);

  Gg* _gg = nullptr;
  std::array<std::string, 2> _dataName{"TIME_I", "TIME_R"};
  bool _transitionBusy = false;
  static inline const GgCtrl* _handlerOwner = nullptr;
};

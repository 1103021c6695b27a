#pragma once
// The adverts the desktop build shows: the game's own, promoting its card
// backs. It draws what the advertising SDK stand-in hands it (a banner
// along the bottom of the screen, a full-screen interstitial or rewarded
// video) in widgets the scene supplies.
//
// A full-screen advert counts its seconds down on game time; then a
// rewarded video pays out and the close control becomes usable. Closing
// before the end is not possible, so a video always pays once it is closed.
#include <vector>

#include "platform/ads/Presenter.h"
#include "platform/async/Task.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"

class HouseAds : public engine::ComponentOf<HouseAds>, public ads::Presenter {
 public:
  // Anchored at the bottom of a panel covering the screen, with a panel
  // group that shows and hides it (it stays active, so its texts keep
  // following the language); its height is set from the banner's pixels.
  engine::Node* bannerPanel = nullptr;
  std::vector<engine::RawImage*> bannerBacks;
  // False while the layout keeps no room for a banner: it is then not drawn.
  bool drawBanner = true;

  engine::PanelGroup* fullScreenPanel = nullptr;
  // The advert's texts and controls, stretched inside the full-screen panel;
  // when shown, its top comes down as far as the safe area's does.
  engine::Node* fullScreenContent = nullptr;
  engine::Node* safeArea = nullptr;
  engine::Node* interstitialTitle = nullptr;
  engine::Node* rewardedTitle = nullptr;
  std::vector<engine::RawImage*> showcase;
  engine::Image* countdownRing = nullptr;
  engine::Text* countdownText = nullptr;
  engine::Button* closeButton = nullptr;

  HouseAds() = default;
  HouseAds(const HouseAds&) = delete;

  void Awake() override;
  void OnDestroy() override;

  void ShowBanner(const ads::BannerSlot& slot) override;
  void HideBanner(int id) override;
  void RemoveBanner(int id) override;
  bool PresentFullScreen(ads::FullScreenShow show) override;

  bool BannerShown() const;
  bool Showing() const { return _showing; }
  bool Closable() const { return _closable; }
  // The close control's action; does nothing before the countdown ends.
  void Close();

 private:
  void ShowCountdown();
  engine::Task<> CountDown();
  engine::PanelGroup* BannerGroup() const;
  static void PaintBacks(const std::vector<engine::RawImage*>& images, int first);

  ads::FullScreenShow _show;
  bool _showing = false;
  bool _closable = false;
  int _remaining = 0;  // whole seconds, as shown
  int _bannerId = 0;
};

#pragma once
// What the game draws for the SDK. Every call comes on the main thread.
#include <functional>
#include <string>

#include "platform/ads/Sdk.h"

namespace ads {

struct BannerSlot {
  int id = 0;                // one banner object; later calls name it again
  std::string adUnitId;
  float heightPixels = 0;    // along the bottom of the screen, full width
  int creative = 0;          // which house advert: counts up with each fill
};

struct FullScreenShow {
  Format format = Format::Interstitial;
  std::string adUnitId;
  int creative = 0;
  int seconds = 5;                    // before the player may close it
  std::function<void()> earnedReward; // rewarded video: once, when it is due
  std::function<void()> closed;       // once, when the player closes it
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void ShowBanner(const BannerSlot& slot) = 0;
  virtual void HideBanner(int id) = 0;
  virtual void RemoveBanner(int id) = 0;
  // False when nothing can be shown now (the advert then fails to show).
  virtual bool PresentFullScreen(FullScreenShow show) = 0;
};

}  // namespace ads

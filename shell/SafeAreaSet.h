#pragma once
// Keeps the interface clear of the status bar, the screen's cut-outs and
// the advert banner.
//
// Sits on a panel stretched over its parent; its first child, also
// stretched, holds the game's content. At scene start the panel's top edge
// comes down by the taller of the unsafe strip above the screen's safe area
// and the Android status bar. When the advert service reports its banner
// (ActionBannerLiftUp, height in screen pixels, 0 for none), the content
// panel's bottom edge rises by that height one frame later. Pixels become
// layout units at the rate of maxPanel's height to the screen's height.
//
// Off Android the bridge throws: the inset is then left as authored.
#include "hubs/HubReset.h"
#include "platform/async/Task.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"

class SafeAreaSet : public engine::ComponentOf<SafeAreaSet> {
 public:
  // Covers the whole screen: its height is the screen's in layout units.
  engine::Node* maxPanel = nullptr;

  static inline engine::Action<float> ActionBannerLiftUp;
  static inline const hubs::HubReset kReset{[] { ActionBannerLiftUp.Reset(); }};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapAfterClone(const engine::CloneMap& map) override { maxPanel = map.Remap(maxPanel); }

  void Set();
  void BannerLiftUp(float bh);
  engine::Task<> LiftUp(float bh);
  // The status bar's height in pixels (true) or the navigation bar's;
  // throws android::JavaException when the bridge fails.
  float _getAndroidHeight(bool getStatus);

 private:
  // Pixels to layout units; 0 when there is nothing to measure against.
  float UnitsPerPixel() const;
  static inline const SafeAreaSet* _handlerOwner = nullptr;
};

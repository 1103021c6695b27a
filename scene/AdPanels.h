#pragma once
// The adverts in the scene: the object of the advert service and its
// pacing (with the house adverts the desktop shows), the rewarded-video
// offer opened from a "+" beside the diamonds, the cover that fades in
// before an interstitial, and the end panel's Continue as the moment an
// interstitial may come.
#include "scene/GameScene.h"

namespace scene {
void BuildAdPanels(GameScene& scene);
}

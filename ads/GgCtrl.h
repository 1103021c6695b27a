#pragma once
// The reward pacing's published events: open or close the rewarded-video
// offer, and write the diamond balance label after a reward. The component
// that serves them assigns its handlers when it is created.
#include "platform/engine/Delegate.h"

class GgCtrl {
 public:
  static inline engine::Action<bool> AShowRewardAdPanel;
  static inline engine::Action<int> ADiamondCountTextSet;
};

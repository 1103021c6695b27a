#pragma once
// Runs what the advertising SDK handed to the main thread, in every frame
// that has work handed over. One in the scene is enough; put it on the
// object of the advert service.
#include "platform/engine/Component.h"

namespace ads {

class MainThreadDispatcher : public engine::ComponentOf<MainThreadDispatcher> {
 public:
  void Awake() override { SetUpdatingWhileWorkPending(); }
  void Update() override;
};

}  // namespace ads

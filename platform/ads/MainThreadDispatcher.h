#pragma once
// Runs what the advertising SDK handed to the main thread, once a frame.
// One in the scene is enough; put it on the object of the advert service.
#include "platform/engine/Component.h"

namespace ads {

class MainThreadDispatcher : public engine::ComponentOf<MainThreadDispatcher> {
 public:
  void Awake() override { SetUpdating(true); }
  void Update() override;
};

}  // namespace ads

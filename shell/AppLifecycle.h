#pragma once
// What the game does when the system sends it away (Lifecycle.h): before it
// leaves the screen, is ended, or is asked to quit, the profile is saved, so
// a phone that kills the app in the background loses nothing. The round in
// play needs nothing more: it is stored at every hand-over of the turn
// (table/MainResume.cpp), the last point it can be resumed from. Sound and
// drawing stop in the platform layer.
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Node.h"

class AppLifecycle : public engine::ComponentOf<AppLifecycle> {
 public:
  void Awake() override;
  void OnDestroy() override;
  void OnLifecycle(engine::LifecycleEvent event);

 private:
  engine::Event<engine::LifecycleEvent>::Token _token = 0;
};

/*
 * Listens for system lifecycle events between Awake and OnDestroy, and saves the profile on those
 * that mean leaving.
 */
#include "shell/AppLifecycle.h"

#include <string>

#include "hubs/DbManager.h"
#include "platform/engine/Log.h"

void AppLifecycle::Awake() {
  _token = engine::Lifecycle::AChanged().Add([this](engine::LifecycleEvent event) { OnLifecycle(event); });
}

// The handler captures this component, so it must be removed before the component is gone.
void AppLifecycle::OnDestroy() {
  engine::Lifecycle::AChanged().Remove(_token);
  _token = 0;
}

void AppLifecycle::OnLifecycle(engine::LifecycleEvent event) {
  using E = engine::LifecycleEvent;
  bool leaving = event == E::WillEnterBackground || event == E::Terminating || event == E::QuitRequested;
  if (!leaving) return;
  DbManager::ASaveLoadData(true);
  engine::Log::Write("Lifecycle: " + std::string(engine::Lifecycle::Name(event)) + ", profile saved");
}

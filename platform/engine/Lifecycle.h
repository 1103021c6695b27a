#pragma once
// What the system tells the app about its life. A phone sends these as the
// app leaves the screen and comes back (SDL's SDL_APP_* events); the desktop
// sends the background ones when the window is minimised, the foreground
// ones when it is restored, and a quit request when the window is closed or
// the session ends.
//
//   event                 state afterwards
//   WillEnterBackground   in the background: nothing drawn, sound paused
//   DidEnterBackground    in the background
//   WillEnterForeground   in the background still
//   DidEnterForeground    in the foreground: drawing and sound go on
//   Terminating           in the background (the app is ending)
//   LowMemory             unchanged
//   QuitRequested         unchanged (the back end ends the loop)
//
// The state changes first, then the handlers run, in the order they were
// added; the game saves what it must there.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Delegate.h"

namespace engine {

enum class LifecycleEvent {
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,
  Terminating,
  LowMemory,
  QuitRequested,
};

class Lifecycle {
 public:
  static Event<LifecycleEvent>& AChanged();
  static void Raise(LifecycleEvent event);
  static bool InBackground();
  // Back to the foreground with no handlers, for a new scene or a test.
  static void Reset();

  // "willEnterBackground", ... "quitRequested": the protocol's names.
  static std::string_view Name(LifecycleEvent event);
  static std::optional<LifecycleEvent> FromName(std::string_view name);
};

}  // namespace engine

/*
 * Keeps one background flag and one event for the whole process. Raise updates the flag, passes it
 * to the audio and then calls the handlers, so a handler that asks InBackground sees the state
 * after the event. One table serves both directions of the name lookup.
 */
#include "platform/engine/Lifecycle.h"

#include <array>
#include <utility>

#include "platform/engine/Audio.h"

namespace engine {
namespace {

struct LifecycleState {
  Event<LifecycleEvent> changed;
  bool background = false;
};
LifecycleState& State() {
  static LifecycleState s;
  return s;
}

// A new event needs a row here and a larger count; without a row Name gives an empty view and
// FromName finds nothing.
constexpr std::array<std::pair<LifecycleEvent, std::string_view>, 7> kNames{{
    {LifecycleEvent::WillEnterBackground, "willEnterBackground"},
    {LifecycleEvent::DidEnterBackground, "didEnterBackground"},
    {LifecycleEvent::WillEnterForeground, "willEnterForeground"},
    {LifecycleEvent::DidEnterForeground, "didEnterForeground"},
    {LifecycleEvent::Terminating, "terminating"},
    {LifecycleEvent::LowMemory, "lowMemory"},
    {LifecycleEvent::QuitRequested, "quitRequested"},
}};

}  // namespace

Event<LifecycleEvent>& Lifecycle::AChanged() { return State().changed; }

void Lifecycle::Raise(LifecycleEvent event) {
  LifecycleState& s = State();
  switch (event) {
    case LifecycleEvent::WillEnterBackground:
    case LifecycleEvent::DidEnterBackground:
    case LifecycleEvent::Terminating: s.background = true; break;
    case LifecycleEvent::DidEnterForeground: s.background = false; break;
    // WillEnterForeground, LowMemory and QuitRequested leave the flag as it was.
    default: break;
  }
  // Runs for every event, so LowMemory in the background passes true again.
  Audio::SetPaused(s.background);
  s.changed.Invoke(event);
}

bool Lifecycle::InBackground() { return State().background; }

void Lifecycle::Reset() {
  State().changed.Clear();
  State().background = false;
  Audio::SetPaused(false);
}

std::string_view Lifecycle::Name(LifecycleEvent event) {
  for (auto& [e, name] : kNames)
    if (e == event) return name;
  return {};
}

std::optional<LifecycleEvent> Lifecycle::FromName(std::string_view name) {
  for (auto& [e, known] : kNames)
    if (known == name) return e;
  return std::nullopt;
}

}  // namespace engine

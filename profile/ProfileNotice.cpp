/*
 * Holds back the one message of a run until the scene can show it: Tell prints at once, then shows
 * the key or parks it, and SceneReady shows the parked key.
 */
#include "profile/ProfileNotice.h"

#include <cstdio>

#include "hubs/GAction.h"

namespace {
struct NoticeState {
  bool told = false;
  bool ready = false;
  std::string pendingKey;
};
// Built on the first call, so it is ready whatever the order of static initialization.
NoticeState& State() { static NoticeState state; return state; }

void Show(const std::string& key) {
  if (GAction::AShowMsgBox) GAction::AShowMsgBox(key);
}
}  // namespace

void ProfileNotice::Tell(const std::string& key, const std::string& line) {
  NoticeState& state = State();
  if (state.told) return;
  state.told = true;
  std::fprintf(stderr, "bluff-table: %s\n", line.c_str());
  std::fflush(stderr);
  if (state.ready)
    Show(key);
  else
    state.pendingKey = key;
}

void ProfileNotice::SceneReady() {
  NoticeState& state = State();
  state.ready = true;
  if (!state.pendingKey.empty()) Show(state.pendingKey);
  // Emptied so that a second SceneReady does not repeat the message.
  state.pendingKey.clear();
}

bool ProfileNotice::Told() { return State().told; }

void ProfileNotice::ResetAll() { State() = NoticeState{}; }

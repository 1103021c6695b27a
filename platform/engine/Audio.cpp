/*
 * Hands each one-shot to the installed player and logs its name, all through one shared state;
 * plays asked for while paused are dropped, not queued.
 */
#include "platform/engine/Audio.h"

namespace engine {
namespace {
struct AudioState {
  Audio::Player player;
  std::vector<std::string> played;
  Audio::PauseHook pauseHook;
  bool paused = false;
};
AudioState& S() { static AudioState s; return s; }
}  // namespace

void Audio::SetPlayer(Player player) { S().player = std::move(player); }

void Audio::PlayOneShot(const AudioClipPtr& clip, float volume) {
  auto& s = S();
  if (!clip || s.paused) return;
  // A full log stops growing until TakePlayed empties it, but the sound still plays.
  if (s.played.size() < 10000) s.played.push_back(clip->name);
  if (s.player) s.player(*clip, volume);
}

std::vector<std::string> Audio::TakePlayed() {
  std::vector<std::string> out;
  out.swap(S().played);
  return out;
}

void Audio::SetPauseHook(PauseHook hook) { S().pauseHook = std::move(hook); }

void Audio::SetPaused(bool paused) {
  auto& s = S();
  if (s.paused == paused) return;
  // Stored before the hook runs, so a hook that asks Paused() sees the new value.
  s.paused = paused;
  if (s.pauseHook) s.pauseHook(paused);
}

bool Audio::Paused() { return S().paused; }

}  // namespace engine

#pragma once
// One-shot sound playing. The window back end installs a player (SdlAudio);
// without one (headless, or no sound device) plays are only counted, so
// tests can see what was played. While the app is paused (in the background,
// Lifecycle.h) nothing is played and the back end's pause hook has stopped
// what was still sounding.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"

namespace engine {

class Audio {
 public:
  using Player = std::function<void(const AudioClip& clip, float volume)>;
  static void SetPlayer(Player player);
  static void PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f);
  // Names of the clips played since the last call.
  static std::vector<std::string> TakePlayed();

  using PauseHook = std::function<void(bool paused)>;
  static void SetPauseHook(PauseHook hook);
  static void SetPaused(bool paused);
  static bool Paused();
};

}  // namespace engine

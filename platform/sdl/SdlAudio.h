#pragma once
// Plays the engine's one-shot clips through SDL2_mixer: each play takes a
// free channel (more are added when all are busy), so sounds overlap freely.
// A clip is converted to the device's format once, on its first play.
#include <cstddef>

namespace engine {

class SdlAudio {
 public:
  // Opens the default sound device and installs the player. Without a device
  // it writes one log line and installs nothing: the game runs silently.
  static bool Open();
  static void Close();
  static bool IsOpen();
  static size_t CachedClips();
  // Channels playing now.
  static int Playing();
};

}  // namespace engine

#pragma once
// Plays the engine's one-shot clips on SDL's sound device, mixed by Voices:
// each play takes a voice of its own (up to 256), so sounds overlap freely.
// A clip is converted to the device's format once, on its first play.
//
// The device is open only while something plays: an open device keeps an
// audio thread waking for every buffer (some 43 times a second) even when
// it plays silence, and pausing does not stop that. When the last clip ends
// the audio thread wakes the main loop, whose next frame closes the
// device (CloseWhenSilent); the next play opens it again, which takes a few
// milliseconds, so the clip starts without a delay one could hear.
#include <cstddef>

namespace engine {

class SdlAudio {
 public:
  // Checks that the default sound device opens and installs the player.
  // Without a device it writes one log line and installs nothing: the game
  // runs silently.
  static bool Open();
  static void Close();
  // The player is installed (a device was found).
  static bool IsOpen();
  // The device is open now: while a clip plays.
  static bool DeviceOpen();
  // Once a frame on the main thread: closes the device when nothing plays.
  static void CloseWhenSilent();
  // Silences every clip where it is, as if each had played to its end.
  static void StopAll();
  static size_t CachedClips();
  // Clips sounding now (paused ones too).
  static int Playing();
};

}  // namespace engine

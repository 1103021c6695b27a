#pragma once
// Game time, counted in integer microseconds so that sixty frames of 1/60 s
// make exactly one second. Every wait and tween counts scaled time.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled duration of the current frame, in seconds.
  static float DeltaTime();
  static int64_t DeltaMicros();
  static int64_t UnscaledDeltaMicros();
  // Scaled game time since the scene started.
  static int64_t NowMicros();
  static double NowSeconds() { return static_cast<double>(NowMicros()) / 1e6; }
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
};

}  // namespace engine

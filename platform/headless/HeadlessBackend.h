#pragma once
// The back end without a window: a fixed frame time (1/60 s unless told
// otherwise), no sleeping, so a test runs minutes of game time in
// milliseconds and still sees every frame.
#include <cstdint>

#include "platform/android/AndroidBridge.h"
#include "platform/engine/Engine.h"

namespace engine {

class HeadlessBackend {
 public:
  explicit HeadlessBackend(Engine& engine, int framesPerSecond = 60) : engine_(engine), fps_(framesPerSecond) {}
  // One frame; its duration makes `fps` frames add up to exactly one second.
  void Step() {
    int64_t before = frameIndex_ * 1000000 / fps_;
    ++frameIndex_;
    int64_t after = frameIndex_ * 1000000 / fps_;
    engine_.Frame(after - before);
    // What the game posted to the Android UI thread runs between frames.
    android::Bridge::RunUiThreadActions();
  }
  void StepFrames(int64_t n) { for (int64_t i = 0; i < n; ++i) Step(); }
  // Runs frames until at least `ms` of unscaled time has passed.
  void Advance(int64_t ms) {
    int64_t target = elapsedMicros() + ms * 1000;
    while (elapsedMicros() < target) Step();
  }
  int64_t elapsedMicros() const { return frameIndex_ * 1000000 / fps_; }
  int fps() const { return fps_; }
 private:
  Engine& engine_;
  int fps_;
  int64_t frameIndex_ = 0;
};

}  // namespace engine

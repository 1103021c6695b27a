#pragma once
// The back end without a window: a fixed frame time (1/60 s unless told
// otherwise), no sleeping, so a test runs minutes of game time in
// milliseconds.
//
// Frame by frame it runs every frame. Skipping idle frames, it runs only
// the frames that can change something: a frame in which the engine is not
// Busy (no tween, input, frame wait, work from another thread, or settling
// after work) and no delay falls due would change nothing but the clock, so
// the clock and the frame count are moved on past it as if it had run. The
// game sees the same frames, times and draws either way; a check that must
// see every frame (not just every frame that changes something) runs frame
// by frame.
#include <algorithm>
#include <cstdint>

#include "platform/android/AndroidBridge.h"
#include "platform/engine/Engine.h"

namespace engine {

class HeadlessBackend {
 public:
  explicit HeadlessBackend(Engine& engine, int framesPerSecond = 60) : engine_(engine), fps_(framesPerSecond) {}

  void SetSkipIdleFrames(bool on) { skipIdle_ = on; }
  bool SkipsIdleFrames() const { return skipIdle_; }

  // One frame, always run; its duration makes `fps` frames add up to exactly
  // one second.
  void Step() {
    engine_.Frame(FrameLength());
    ++frameIndex_;
    // What the game posted to the Android UI thread runs between frames.
    if (android::Bridge::PendingUiThreadActions() > 0) {
      android::Bridge::RunUiThreadActions();
      engine_.MarkWorked();
    }
  }
  // `n` frames of game time.
  void StepFrames(int64_t n) {
    for (int64_t done = 0; done < n;) {
      done += SkipIdle(n - done, -1);
      if (done < n) { Step(); ++done; }
    }
  }
  // Frames until at least `ms` of unscaled time has passed.
  void Advance(int64_t ms) {
    int64_t target = elapsedMicros() + ms * 1000;
    while (elapsedMicros() < target) {
      SkipIdle(-1, target);
      if (elapsedMicros() < target) Step();
    }
  }
  // Up to the next frame that may change something, and that frame; at most
  // `maxFrames` frames (at least one). Frame by frame that is one frame.
  // Returns the frames that passed.
  int64_t StepToWork(int64_t maxFrames) {
    int64_t skipped = maxFrames > 1 ? SkipIdle(maxFrames - 1, -1) : 0;
    Step();
    return skipped + 1;
  }

  int64_t elapsedMicros() const { return Elapsed(frameIndex_); }
  int fps() const { return fps_; }

 private:
  int64_t FrameLength() const { return (frameIndex_ + 1) * 1000000 / fps_ - elapsedMicros(); }
  // Skips idle frames while fewer than `maxFrames` (when not negative) have
  // been skipped and the unscaled time is short of `untilMicros` (when not
  // negative); returns how many it skipped.
  int64_t SkipIdle(int64_t maxFrames, int64_t untilMicros) {
    if (!skipIdle_ || (maxFrames < 0 && untilMicros < 0)) return 0;
    if (engine_.Busy() || android::Bridge::PendingUiThreadActions() > 0) return 0;
    const int64_t due = engine_.Steps().NextDue();
    if (engine_.ClockIsWhole()) return SkipWhole(maxFrames, untilMicros, due);
    int64_t skipped = 0;
    // Thousands of frames a game pass here: one division a frame, the
    // elapsed time carried from one to the next.
    int64_t elapsed = elapsedMicros();
    while ((maxFrames < 0 || skipped < maxFrames) && (untilMicros < 0 || elapsed < untilMicros)) {
      const int64_t next = (frameIndex_ + 1) * 1000000 / fps_;
      if (!engine_.SkipFrameUnlessDue(next - elapsed, due)) break;
      elapsed = next;
      ++frameIndex_;
      ++skipped;
    }
    return skipped;
  }

  // SkipIdle while the game clock moves in whole microseconds: the frames it
  // would skip one by one are counted and moved in one go. Frame i ends at
  // Elapsed(i) of unscaled time and at that plus `ahead` of game time; it is
  // skipped when it starts before `untilMicros` and ends before `due`.
  int64_t SkipWhole(int64_t maxFrames, int64_t untilMicros, int64_t due) {
    const int64_t ahead = engine_.NowMicros() - elapsedMicros();
    int64_t last = kFramesNeverReached;
    if (maxFrames >= 0 && maxFrames < last - frameIndex_) last = frameIndex_ + maxFrames;
    if (untilMicros >= 0) last = std::min(last, LastFrameEndingBefore(untilMicros) + 1);
    if (due >= 0) last = std::min(last, LastFrameEndingBefore(due - ahead));
    if (last <= frameIndex_) return 0;
    const int64_t skipped = last - frameIndex_;
    const int64_t from = elapsedMicros(), to = Elapsed(last);
    engine_.SkipWholeFrames(static_cast<uint64_t>(skipped), to - from, to - Elapsed(last - 1));
    frameIndex_ = last;
    return skipped;
  }
  int64_t Elapsed(int64_t frame) const { return frame * 1000000 / fps_; }
  // The last frame that ends before `micros` of unscaled time, -1 for none:
  // Elapsed(i) < micros exactly when i * 1000000 < micros * fps.
  int64_t LastFrameEndingBefore(int64_t micros) const {
    if (micros <= 0) return -1;
    if (micros > INT64_MAX / fps_) return kFramesNeverReached;
    return (micros * fps_ - 1) / 1000000;
  }
  // A frame index whose time in microseconds still fits.
  static constexpr int64_t kFramesNeverReached = INT64_MAX / 1000000;

  Engine& engine_;
  int fps_;
  int64_t frameIndex_ = 0;
  bool skipIdle_ = false;
};

}  // namespace engine

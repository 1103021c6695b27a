#pragma once
// The window back end: an SDL2 window in portrait, its renderer, input, sound
// and the frame loop. Narrow on purpose: Init, RunFrame, Shutdown.
//
// A pass of RunFrame:
//   busy (tweens, frame waits, updating components, input)  -> wait for the
//                                                              next frame slot
//                                                              (maxFps) or an
//                                                              event
//   idle, a delay due in t of game time                     -> sleep until t
//                                                              or an event
//   idle, nothing due                                        -> sleep until an
//                                                              event; no timer
//   then: all pending events -> one engine frame -> present, only when the
//   picture differs from the one on screen (PictureSignature.h), the window
//   was exposed or resized, or a screenshot is wanted.
// So a frame that only tests a waiting condition draws nothing, and a
// countdown presents once per digit. The frame's duration is the real time
// since the last frame: clamped to 100 ms after a busy frame (a stall must
// not make animations jump), not after an idle sleep (a 2 s wait must take
// 2 s even though nothing was drawn meanwhile).
//
// The window is created hidden and shown once its first frame is drawn, so
// it never shows black. It draws with SDL's software renderer unless
// SDL_RENDER_DRIVER names another: a small 2D scene that is drawn only when
// it changes needs no GPU, and a GL stack costs more memory and threads than
// the whole game (under a software GL, some 100 MB and a thread per core).
// With BLUFF_TABLE_LOG_PRESENTS set, every present writes one line to
// standard error: "present N wall_ms=<epoch ms> cpu_ms=<process CPU>".
//
// Mouse and touch are one pointer (a press, moves while pressed, a release);
// the wheel scrolls at the pointer. Text input is on while an input field has
// focus. F12 saves a numbered screenshot into the data directory. Closing
// the window ends the loop; resizing, minimising and losing focus keep the
// game as it is (a press in progress is released).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace engine {

struct WindowOptions {
  std::string title = "Bluff Table";
  int width = 540, height = 960;  // with a device profile: the height, the width follows its aspect
  std::string device;             // a device profile to preview (DeviceProfile.h); empty: none
  bool vsync = true;               // accelerated renderers only
  int maxFps = 60;                // frames a second while something moves
  bool sound = true;
  bool screenshotKey = true;      // F12
  bool showSystemBars = true;     // the previewed device's cut-out and status bar
  std::string bakeStore;          // the first frame's bakes kept in this file (BakeStore.h); empty: none
  std::string textAnswers;        // and what its texts came to (TextAnswers.h), beside the bakes
};

class SdlBackend {
 public:
  // IdleWaitMs: nothing is due, sleep until an event.
  static constexpr int kUntilEvent = -1;

  explicit SdlBackend(Engine& engine);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Starts SDL's video ahead of Init, before the process starts threads of
  // its own: starting it reads the keyboard's compose table a character at
  // a time, several times slower once the C library locks every read for
  // threads. The next Init takes it over; false when it cannot start (Init
  // then tries again and tells why).
  static bool StartVideo();
  // False (and one log line) when no window can be made.
  bool Init(const WindowOptions& options);
  // False once the window has been closed.
  bool RunFrame();
  void Shutdown();

  // The frame as last drawn, as a PNG.
  bool SaveScreenshot(const std::string& path);
  // "<data dir>/screenshots/screenshot-NNNN.png", the next free number; empty
  // when it could not be written.
  std::string SaveNumberedScreenshot();

  // A point in window coordinates on the canvas (y up).
  Vec2 WindowToCanvas(float x, float y) const;
  void WindowSize(int& width, int& height) const;
  // Pictures the renderer has baked so far (none when it does not bake).
  uint64_t Bakes() const;

  // Wakes an idle RunFrame from any thread (an SDK callback posted for the
  // main thread, say).
  static void Wake();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Init, frames until the window closes, Shutdown: 0, or 1 without a window.
int RunWindowed(Engine& engine, const WindowOptions& options);

// How long an idle loop may sleep, in ms: 0 when the engine is busy or a
// delay is already due; the real time until the next delay (game time over
// the time scale); kUntilEvent when nothing is due.
int IdleWaitMs(Engine& engine);
// The frame's duration from the real time since the last frame.
int64_t FrameDurationMicros(int64_t elapsedMicros, bool afterIdleSleep);

}  // namespace engine

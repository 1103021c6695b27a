#pragma once
// Lets work done on another thread wake a main loop that sleeps until
// something happens (the window back end sleeps with no timer at all). The
// back end installs the waker; without one (headless, tests) a wake does
// nothing, because such loops never sleep.
//
// Work handed to the main loop from elsewhere (a job on a service's own
// thread, an action queued for the main thread) is counted from the moment
// it is handed over until it is done, so a clock that skips idle frames
// never skips one that such work could change, and a frame that ran it
// counts as one that did work.
#include <atomic>
#include <functional>

namespace engine {

class MainLoop {
 public:
  using Waker = std::function<void()>;
  // Safe from any thread once installed; install and remove it on the main
  // thread while no other thread can wake.
  static void SetWaker(Waker waker);
  static void Wake();

  // Any thread. Every BeginWork is matched by one EndWork; the work's
  // effects are in place (or handed on, and counted again) before EndWork.
  static void BeginWork() { outsideWork_.fetch_add(1, std::memory_order_acq_rel); }
  static void EndWork() { outsideWork_.fetch_sub(1, std::memory_order_acq_rel); }
  static bool WorkPending() { return outsideWork_.load(std::memory_order_acquire) > 0; }

 private:
  static inline std::atomic<int> outsideWork_{0};
};

}  // namespace engine

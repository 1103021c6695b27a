#pragma once
// Lets work done on another thread wake a main loop that sleeps until
// something happens (the window back end sleeps with no timer at all). The
// back end installs the waker; without one (headless, tests) a wake does
// nothing, because such loops never sleep.
#include <functional>

namespace engine {

class MainLoop {
 public:
  using Waker = std::function<void()>;
  // Safe from any thread once installed; install and remove it on the main
  // thread while no other thread can wake.
  static void SetWaker(Waker waker);
  static void Wake();
};

}  // namespace engine

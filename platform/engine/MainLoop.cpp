/*
 * Keeps one waker behind a mutex, so replacing it and calling it never overlap.
 */
#include "platform/engine/MainLoop.h"

#include <mutex>

namespace engine {
namespace {
struct WakerState {
  std::mutex mutex;
  MainLoop::Waker waker;
};
WakerState& S() {
  static WakerState s;
  return s;
}
}  // namespace

void MainLoop::SetWaker(Waker waker) {
  std::lock_guard lock(S().mutex);
  S().waker = std::move(waker);
}

void MainLoop::Wake() {
  std::lock_guard lock(S().mutex);
  // Runs under the mutex, so the waker must not call Wake or SetWaker.
  if (S().waker) S().waker();
}

}  // namespace engine

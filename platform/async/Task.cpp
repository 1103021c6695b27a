/*
 * Connects the waits in Task.h to the active engine and logs the faults of steps. With no active
 * engine the scheduler is null, and time and frame read 0.
 */
#include "platform/async/Task.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

void LogStepFault(const std::exception_ptr& fault) {
  try {
    // An exception_ptr cannot be inspected directly, so it is rethrown to reach its message.
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    Log::Write(std::string("step failed: ") + e.what());
  } catch (...) {
    Log::Write("step failed: unknown fault");
  }
}

Scheduler* ActiveScheduler() {
  Engine* e = Engine::Active();
  return e ? &e->Steps() : nullptr;
}
int64_t ActiveNowMicros() {
  Engine* e = Engine::Active();
  return e ? e->NowMicros() : 0;
}
uint64_t ActiveFrame() {
  Engine* e = Engine::Active();
  return e ? e->FrameCount() : 0;
}

}  // namespace engine

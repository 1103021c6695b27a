#pragma once
// Asynchronous steps as C++20 coroutines.
//
// A `Task` starts when it is called and runs synchronously up to its first
// wait. It can be awaited by another step (which resumes when it completes)
// or handed to the scheduler with `Spawn`, which owns it until it ends and
// destroys it at shutdown. Waits resume only from the frame loop:
//   co_await Delay(ms);          // scaled game time
//   co_await NextFrame();
//   co_await WaitUntil(pred);    // tested now, then once per frame
// A fault (exception) inside a step ends it; an awaiting step sees the fault
// rethrown, a spawned step has it written to the debug log.
//
// g++ 12 pitfalls: name a lambda in its own statement before a co_await in
// the same expression, and never co_await inside a braced initializer.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/async/Scheduler.h"

namespace engine {

void LogStepFault(const std::exception_ptr& fault);
Scheduler* ActiveScheduler();
int64_t ActiveNowMicros();
uint64_t ActiveFrame();

template <class T = void>
class Task;

namespace detail {

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr fault;
  Scheduler* owner = nullptr;  // set when spawned

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { fault = std::current_exception(); }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.owner) {
        if (p.fault) LogStepFault(p.fault);
        p.owner->MarkFinished(h);
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) { Reset(); handle_ = std::exchange(other.handle_, {}); }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  bool await_ready() const noexcept { return Done(); }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle_.promise().continuation = awaiting; }
  T await_resume() {
    auto& p = handle_.promise();
    if (p.fault) std::rethrow_exception(p.fault);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }

  // Hands the step to the scheduler (see Spawn).
  void Detach() {
    if (!handle_) return;
    Handle h = std::exchange(handle_, {});
    if (h.done()) {
      if (h.promise().fault) LogStepFault(h.promise().fault);
      h.destroy();
      return;
    }
    Scheduler* s = ActiveScheduler();
    if (!s) { h.destroy(); return; }
    h.promise().owner = s;
    s->Own(h);
  }

 private:
  void Reset() {
    if (handle_) { handle_.destroy(); handle_ = {}; }
  }
  Handle handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// Starts a step that nobody awaits; it has already run up to its first wait.
inline void Spawn(Task<void> task) { task.Detach(); }

// Base of the three waits: registers in the scheduler on suspension and
// unregisters when its coroutine frame is destroyed while still waiting.
class WaitAwaiter {
 public:
  WaitAwaiter() = default;
  WaitAwaiter(const WaitAwaiter&) = delete;
  WaitAwaiter& operator=(const WaitAwaiter&) = delete;
  WaitAwaiter(WaitAwaiter&& o) noexcept : entry_(std::move(o.entry_)) {}
  ~WaitAwaiter() {
    if (scheduler_ && entry_.kind != Scheduler::Kind::None) scheduler_->Remove(entry_);
  }
  void await_resume() const {
    if (entry_.fault) std::rethrow_exception(entry_.fault);
  }
 protected:
  Scheduler* scheduler_ = nullptr;
  Scheduler::Entry entry_;
};

class DelayAwaiter : public WaitAwaiter {
 public:
  explicit DelayAwaiter(int64_t micros) : micros_(micros) {}
  bool await_ready() const noexcept { return ActiveScheduler() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) {
    scheduler_ = ActiveScheduler();
    entry_.handle = h;
    if (micros_ <= 0) scheduler_->AddNextFrame(entry_, ActiveFrame());
    else scheduler_->AddDelay(entry_, ActiveNowMicros() + micros_, ActiveFrame());
  }
 private:
  int64_t micros_;
};

class NextFrameAwaiter : public WaitAwaiter {
 public:
  bool await_ready() const noexcept { return ActiveScheduler() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) {
    scheduler_ = ActiveScheduler();
    entry_.handle = h;
    scheduler_->AddNextFrame(entry_, ActiveFrame());
  }
};

class ConditionAwaiter : public WaitAwaiter {
 public:
  explicit ConditionAwaiter(std::function<bool()> condition) : condition_(std::move(condition)) {}
  bool await_ready() const { return ActiveScheduler() == nullptr || condition_(); }
  void await_suspend(std::coroutine_handle<> h) {
    scheduler_ = ActiveScheduler();
    entry_.handle = h;
    entry_.condition = std::move(condition_);
    scheduler_->AddCondition(entry_, ActiveFrame());
  }
 private:
  std::function<bool()> condition_;
};

// Waits `ms` milliseconds of scaled game time (at least one frame).
inline DelayAwaiter Delay(int64_t ms) { return DelayAwaiter(ms * 1000); }
inline DelayAwaiter DelaySeconds(double s) { return DelayAwaiter(static_cast<int64_t>(s * 1e6 + 0.5)); }
inline NextFrameAwaiter NextFrame() { return {}; }
// Tests `condition` now, then once per frame until it holds.
inline ConditionAwaiter WaitUntil(std::function<bool()> condition) { return ConditionAwaiter(std::move(condition)); }

}  // namespace engine

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Delegate.h"

namespace {

// Handlers change the list while it runs: what changed shows from the next
// invocation, the running one goes on with the list as it began.
TEST(Events, AChangeMadeWhileHandlersRunShowsFromTheNextInvocation) {
  engine::Event<int> event;
  std::string calls;
  engine::Event<int>::Token second = 0;
  engine::Event<int>::Token first = event.Add([&](int round) {
    calls += "1";
    if (round == 0) {
      event.Remove(first);
      event.Remove(second);
      event.Add([&](int) { calls += "3"; });
    }
  });
  second = event.Add([&](int) { calls += "2"; });
  event.Invoke(0);
  EXPECT_EQ(calls, "12");
  calls.clear();
  event.Invoke(1);
  EXPECT_EQ(calls, "3");
  EXPECT_EQ(event.Count(), 1u);
}

// An invocation inside a handler sees the changes made before it.
TEST(Events, ANestedInvocationSeesTheListAsItStandsThen) {
  engine::Event<int> event;
  std::string calls;
  event.Add([&](int depth) {
    calls += "a" + std::to_string(depth);
    if (depth == 0) {
      event.Add([&](int d) { calls += "b" + std::to_string(d); });
      event.Invoke(1);
    }
  });
  event.Invoke(0);
  EXPECT_EQ(calls, "a0a1b1");
}

// A handler may clear the list or end the event's owner; the handlers of the
// running invocation still run, and nothing freed is touched.
TEST(Events, ARunningInvocationOutlivesItsListAndItsEvent) {
  auto event = std::make_unique<engine::Event<>>();
  int calls = 0;
  event->Add([&] { ++calls; event->Clear(); });
  event->Add([&] { ++calls; event.reset(); });
  event->Add([&] { ++calls; });
  event->Invoke();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(event, nullptr);
}

// A copy's handlers are its own, state and all.
TEST(Events, ACopyHasHandlersOfItsOwn) {
  engine::Event<std::string*> original;
  original.Add([count = 0](std::string* out) mutable { *out += std::to_string(++count); });
  engine::Event<std::string*> copy = original;
  copy.Add([](std::string* out) { *out += "c"; });
  std::string seen;
  original.Invoke(&seen);
  original.Invoke(&seen);
  copy.Invoke(&seen);
  EXPECT_EQ(seen, "121c");
  EXPECT_EQ(original.Count(), 1u);
  copy = original;
  seen.clear();
  copy.Invoke(&seen);
  EXPECT_EQ(seen, "3");
}

}  // namespace

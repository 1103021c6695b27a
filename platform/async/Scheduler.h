#pragma once
// Keeps the steps that wait: on game time, on the next frame, or on a
// condition tested once per frame. The frame loop resumes them; nothing else
// does. Each waiting entry lives inside the awaiter in the waiting step's
// coroutine frame, so destroying a suspended step unregisters it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class Scheduler {
 public:
  enum class Kind { None, Delay, NextFrame, Condition };
  struct Entry {
    std::coroutine_handle<> handle;
    Kind kind = Kind::None;
    uint64_t frame = 0;                  // frame in which the wait began
    int64_t due = 0;                     // for Delay
    std::function<bool()> condition;     // for Condition
    std::exception_ptr fault;            // thrown by the condition; the step rethrows it
    std::multimap<std::pair<int64_t, uint64_t>, Entry*>::iterator delayIt;
    // Neighbours in the list of frame waits or conditions it is in.
    Entry* previous = nullptr;
    Entry* next = nullptr;
  };

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  void AddDelay(Entry& entry, int64_t dueMicros, uint64_t frame);
  void AddNextFrame(Entry& entry, uint64_t frame);
  void AddCondition(Entry& entry, uint64_t frame);
  void Remove(Entry& entry);

  // Resumes, in this order, the steps that waited for this frame, those whose
  // time has come and those whose condition now holds. A wait that began in
  // this frame is looked at from the next frame on. Returns how many it
  // resumed.
  size_t ResumeDue(int64_t nowMicros, uint64_t frame);

  // Fire-and-forget steps: the scheduler owns their coroutine frames.
  void Own(std::coroutine_handle<> root);
  void MarkFinished(std::coroutine_handle<> root);
  void SweepFinished();

  // Destroys every owned step and forgets every wait.
  void Shutdown();

  size_t WaitingCount() const { return delays_.size() + nextFrame_.count + conditions_.count; }
  size_t OwnedCount() const { return owned_.size(); }
  // Earliest time a delay is due, or -1 when no delay waits.
  int64_t NextDue() const { return delays_.empty() ? -1 : delays_.begin()->first.first; }
  bool HasFrameWaits() const { return nextFrame_.first || conditions_.first; }
  bool HasNextFrameWaits() const { return nextFrame_.first; }
  bool HasConditions() const { return conditions_.first; }
  // The frame in which the latest condition wait began.
  uint64_t LastConditionFrame() const { return lastConditionFrame_; }

 private:
  // Entries in the order they began waiting, linked through the entries
  // themselves: waiting costs no allocation, and a walk no more than the
  // links it follows.
  struct List {
    Entry* first = nullptr;
    Entry* last = nullptr;
    size_t count = 0;
  };
  static void Append(List& list, Entry& entry);
  static void Unlink(List& list, Entry& entry);
  size_t ResumeList(List& list, uint64_t frame, bool testCondition);

  std::multimap<std::pair<int64_t, uint64_t>, Entry*> delays_;
  List nextFrame_;
  List conditions_;
  Entry* cursor_ = nullptr;  // the next entry of the walk in progress, moved on by Remove
  uint64_t sequence_ = 0;
  uint64_t lastConditionFrame_ = 0;
  std::list<std::coroutine_handle<>> owned_;
  std::vector<std::coroutine_handle<>> finished_;
  bool shuttingDown_ = false;
};

}  // namespace engine

#include "platform/async/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() { Shutdown(); }

void Scheduler::AddDelay(Entry& entry, int64_t dueMicros, uint64_t frame) {
  entry.kind = Kind::Delay;
  entry.frame = frame;
  entry.due = dueMicros;
  entry.delayIt = delays_.emplace(std::make_pair(dueMicros, ++sequence_), &entry);
}

void Scheduler::Append(List& list, Entry& entry) {
  entry.previous = list.last;
  entry.next = nullptr;
  (list.last ? list.last->next : list.first) = &entry;
  list.last = &entry;
  ++list.count;
}

void Scheduler::Unlink(List& list, Entry& entry) {
  (entry.previous ? entry.previous->next : list.first) = entry.next;
  (entry.next ? entry.next->previous : list.last) = entry.previous;
  entry.previous = entry.next = nullptr;
  --list.count;
}

void Scheduler::AddNextFrame(Entry& entry, uint64_t frame) {
  entry.kind = Kind::NextFrame;
  entry.frame = frame;
  Append(nextFrame_, entry);
}

void Scheduler::AddCondition(Entry& entry, uint64_t frame) {
  entry.kind = Kind::Condition;
  entry.frame = lastConditionFrame_ = frame;
  Append(conditions_, entry);
}

void Scheduler::Remove(Entry& entry) {
  switch (entry.kind) {
    case Kind::Delay:
      delays_.erase(entry.delayIt);
      break;
    case Kind::NextFrame:
    case Kind::Condition:
      if (cursor_ == &entry) cursor_ = entry.next;
      Unlink(entry.kind == Kind::NextFrame ? nextFrame_ : conditions_, entry);
      break;
    case Kind::None:
      break;
  }
  entry.kind = Kind::None;
}

// Entries that begin waiting during the walk join the list's end and are
// visited too (they are not due: they began in this frame). Inlined into
// ResumeDue, once for each list: most frames that run test one condition,
// and the call cost about as much as its test.
[[gnu::always_inline]] inline size_t Scheduler::ResumeList(List& list, uint64_t frame, bool testCondition) {
  size_t resumed = 0;
  cursor_ = list.first;
  while (Entry* entry = cursor_) {
    bool due = entry->frame < frame;
    std::exception_ptr fault;
    if (due && testCondition) {
      // A condition that throws is a fault of its step: the step is resumed
      // with the fault, so it ends (and is logged) like any other.
      try {
        due = entry->condition();
      } catch (...) {
        fault = std::current_exception();
        due = true;
      }
      // The condition may have destroyed the step it belongs to; Remove then
      // moved the cursor on already.
      if (cursor_ != entry) continue;
    }
    cursor_ = entry->next;
    if (!due) continue;
    Unlink(list, *entry);
    entry->kind = Kind::None;
    entry->fault = std::move(fault);
    ++resumed;
    entry->handle.resume();
  }
  return resumed;
}

size_t Scheduler::ResumeDue(int64_t nowMicros, uint64_t frame) {
  // Called every frame, and most frames find every list empty.
  size_t resumed = nextFrame_.first ? ResumeList(nextFrame_, frame, false) : 0;
  // Delays are keyed by due time; one that begins now is due later than now,
  // so this loop never resumes a wait that began in this frame.
  while (!delays_.empty()) {
    auto first = delays_.begin();
    Entry* entry = first->second;
    if (entry->due > nowMicros) break;
    delays_.erase(first);
    entry->kind = Kind::None;
    ++resumed;
    entry->handle.resume();
  }
  if (conditions_.first) resumed += ResumeList(conditions_, frame, true);
  if (!finished_.empty()) SweepFinished();
  return resumed;
}

void Scheduler::Own(std::coroutine_handle<> root) { owned_.push_back(root); }

void Scheduler::MarkFinished(std::coroutine_handle<> root) { finished_.push_back(root); }

void Scheduler::SweepFinished() {
  while (!finished_.empty()) {
    std::vector<std::coroutine_handle<>> done;
    done.swap(finished_);
    for (auto h : done) {
      auto it = std::find(owned_.begin(), owned_.end(), h);
      if (it != owned_.end()) owned_.erase(it);
      h.destroy();
    }
  }
}

void Scheduler::Shutdown() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  SweepFinished();
  // Destroying a suspended root destroys the steps it awaits; their awaiters
  // unregister themselves as they go.
  while (!owned_.empty()) {
    auto h = owned_.front();
    owned_.pop_front();
    h.destroy();
  }
  finished_.clear();
  // Waits of steps owned elsewhere (a task kept by a component) are forgotten;
  // their awaiters see that they are no longer registered.
  for (auto& [key, entry] : delays_) entry->kind = Kind::None;
  delays_.clear();
  for (List* list : {&nextFrame_, &conditions_}) {
    while (Entry* entry = list->first) {
      Unlink(*list, *entry);
      entry->kind = Kind::None;
    }
  }
  shuttingDown_ = false;
}

}  // namespace engine

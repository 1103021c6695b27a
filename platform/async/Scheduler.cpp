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

void Scheduler::AddNextFrame(Entry& entry, uint64_t frame) {
  entry.kind = Kind::NextFrame;
  entry.frame = frame;
  entry.listIt = nextFrame_.insert(nextFrame_.end(), &entry);
}

void Scheduler::AddCondition(Entry& entry, uint64_t frame) {
  entry.kind = Kind::Condition;
  entry.frame = lastConditionFrame_ = frame;
  entry.listIt = conditions_.insert(conditions_.end(), &entry);
}

void Scheduler::Remove(Entry& entry) {
  switch (entry.kind) {
    case Kind::Delay:
      delays_.erase(entry.delayIt);
      break;
    case Kind::NextFrame:
    case Kind::Condition: {
      auto& list = entry.kind == Kind::NextFrame ? nextFrame_ : conditions_;
      if (cursor_ && cursorList_ == &list && *cursor_ == entry.listIt) ++*cursor_;
      list.erase(entry.listIt);
      break;
    }
    case Kind::None:
      break;
  }
  entry.kind = Kind::None;
}

size_t Scheduler::ResumeList(std::list<Entry*>& list, uint64_t frame, bool testCondition) {
  size_t resumed = 0;
  auto it = list.begin();
  cursor_ = &it;
  cursorList_ = &list;
  while (it != list.end()) {
    Entry* entry = *it;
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
      if (it == list.end() || *it != entry) continue;
    }
    if (!due) {
      ++it;
      continue;
    }
    it = list.erase(it);
    entry->kind = Kind::None;
    entry->fault = std::move(fault);
    ++resumed;
    entry->handle.resume();
  }
  cursor_ = nullptr;
  cursorList_ = nullptr;
  return resumed;
}

size_t Scheduler::ResumeDue(int64_t nowMicros, uint64_t frame) {
  // Called every frame, and most frames find every list empty.
  size_t resumed = nextFrame_.empty() ? 0 : ResumeList(nextFrame_, frame, false);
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
  if (!conditions_.empty()) resumed += ResumeList(conditions_, frame, true);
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
  for (Entry* entry : nextFrame_) entry->kind = Kind::None;
  for (Entry* entry : conditions_) entry->kind = Kind::None;
  delays_.clear();
  nextFrame_.clear();
  conditions_.clear();
  shuttingDown_ = false;
}

}  // namespace engine

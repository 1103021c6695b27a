#pragma once
// One handler's place in an event of a static hub. A copy starts
// unsubscribed, so a widget copied from a template never removes the
// original's handler; the destructor removes what is still held, so a widget
// freed without its destruction step cannot leave a dangling handler behind.
#include <utility>

template <class EventType>
class HubSubscription {
 public:
  HubSubscription() = default;
  HubSubscription(const HubSubscription&) {}
  HubSubscription& operator=(const HubSubscription&) = delete;
  ~HubSubscription() { Remove(); }

  void Add(EventType& event, typename EventType::Handler handler) {
    Remove();
    token_ = event.Add(std::move(handler));
    event_ = &event;
  }
  void Remove() {
    if (event_) event_->Remove(token_);
    event_ = nullptr;
  }
  bool Active() const { return event_ != nullptr; }

 private:
  EventType* event_ = nullptr;
  typename EventType::Token token_ = 0;
};

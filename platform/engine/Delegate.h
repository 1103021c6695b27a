#pragma once
// Event delegates: `Action` holds one handler that a later assignment replaces;
// `Event` collects handlers that run in the order they were added and can be
// removed again by the token `Add` returned. Invoking either with no handler
// does nothing.
#include <functional>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Action {
 public:
  using Handler = std::function<void(Args...)>;
  Action& operator=(Handler h) { handler_ = std::move(h); return *this; }
  void Invoke(Args... args) const { if (handler_) handler_(args...); }
  void operator()(Args... args) const { Invoke(args...); }
  explicit operator bool() const { return static_cast<bool>(handler_); }
  void Reset() { handler_ = nullptr; }
 private:
  Handler handler_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = unsigned long long;

  Event() = default;
  // A copy has handlers of its own, as a copied list of functions would.
  Event(const Event& other) : lastToken_(other.lastToken_) {
    if (other.handlers_) handlers_ = std::make_shared<List>(*other.handlers_);
  }
  Event& operator=(const Event& other) {
    if (this != &other) {
      handlers_ = other.handlers_ ? std::make_shared<List>(*other.handlers_) : nullptr;
      lastToken_ = other.lastToken_;
    }
    return *this;
  }

  Token Add(Handler h) {
    Writable().push_back({++lastToken_, std::move(h)});
    return lastToken_;
  }
  void Remove(Token t) {
    if (!handlers_) return;
    for (size_t i = 0; i < handlers_->size(); ++i)
      if ((*handlers_)[i].token == t) {
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  // Handlers added or removed by a handler take effect from the next
  // invocation: the running one holds on to the list as it began, and a
  // change while it runs writes a new list. Most invocations change nothing,
  // so they copy no handler.
  void Invoke(Args... args) const {
    if (!handlers_) return;
    const std::shared_ptr<const List> running = handlers_;
    for (auto& entry : *running) entry.handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }
  bool HasHandlers() const { return handlers_ && !handlers_->empty(); }
  size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() { handlers_.reset(); }

 private:
  struct Entry { Token token; Handler handler; };
  using List = std::vector<Entry>;
  // The list to change: this one, unless a running invocation holds it.
  List& Writable() {
    if (!handlers_) handlers_ = std::make_shared<List>();
    else if (handlers_.use_count() > 1) handlers_ = std::make_shared<List>(*handlers_);
    return *handlers_;
  }
  std::shared_ptr<List> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine

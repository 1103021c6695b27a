#pragma once
// Event delegates: `Action` holds one handler that a later assignment replaces;
// `Event` collects handlers that run in the order they were added and can be
// removed again by the token `Add` returned. Invoking either with no handler
// does nothing.
#include <functional>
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
  Token Add(Handler h) { handlers_.push_back({++lastToken_, std::move(h)}); return lastToken_; }
  void Remove(Token t) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->token == t) { handlers_.erase(it); return; }
  }
  // Handlers added or removed by a handler take effect from the next invocation.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry.handler(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }
  bool HasHandlers() const { return !handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }
 private:
  struct Entry { Token token; Handler handler; };
  std::vector<Entry> handlers_;
  Token lastToken_ = 0;
};

}  // namespace engine

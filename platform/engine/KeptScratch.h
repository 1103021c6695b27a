#pragma once
// Room kept between calls of a busy function (a list it fills and empties
// at each call, a card copied at every deal), so that calls after the first
// allocate nothing. The outermost call borrows the kept room; a call made
// from inside it (the function entered again) gets room of its own, as a
// local would be. The room is cleared (`T::clear`) when the borrow ends.
#include <optional>

namespace engine {

template <class T>
class KeptScratch {
 public:
  KeptScratch() : held_(Held::ThisThread()) {
    if (held_.inUse) own_.emplace();
    else held_.inUse = true;
    room_ = own_ ? &*own_ : &held_.room;
  }
  ~KeptScratch() {
    room_->clear();
    if (!own_) held_.inUse = false;
  }
  KeptScratch(const KeptScratch&) = delete;
  KeptScratch& operator=(const KeptScratch&) = delete;

  T& operator*() { return *room_; }
  T* operator->() { return room_; }

 private:
  struct Held {
    T room;
    bool inUse = false;
    static Held& ThisThread() {
      thread_local Held held;
      return held;
    }
  };
  Held& held_;
  std::optional<T> own_;
  T* room_;
};

}  // namespace engine

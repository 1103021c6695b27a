#pragma once
// A count of the changes made to something components follow
// (Component::SetUpdatingOnChangesOf): the code that makes a change bumps the
// count, in the file that makes it, and a follower's next turn in the update
// walk runs. Counts only go up, so a sum of them stands exactly while each of
// them does.
#include <cstdint>

namespace engine {

class ChangeCount {
 public:
  void Bump() {
    ++count_;
    ++all_;
  }
  uint64_t Count() const { return count_; }
  // The bumps of every count: while it stands, no count has moved.
  static uint64_t All() { return all_; }

 private:
  uint64_t count_ = 0;
  static inline uint64_t all_ = 0;
};

}  // namespace engine

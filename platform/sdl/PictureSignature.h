#pragma once
// A fingerprint of the picture SdlRenderer::Draw would make of a tree: the
// same walk (inactive nodes and faded-out groups skipped) over everything the
// drawing reads: placement, colours, pictures and their versions, texts and
// their styles, shadows and masks. The window presents a frame only when the
// fingerprint differs from the one last presented, so a frame that only
// ticked waiting steps, or set a value to what it was, draws nothing.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/engine/Node.h"

namespace engine {

// A 64-bit hash of whatever is added, eight bytes at a step (the values are
// compared within one run only, never stored).
class Fingerprint {
 public:
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof value);
  }
  void AddText(std::string_view text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
  }
  void AddBytes(const void* data, size_t size);
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

void AddPicture(Fingerprint& print, const Node& root);

}  // namespace engine

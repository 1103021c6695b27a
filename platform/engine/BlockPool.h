#pragma once
// Memory for nodes and components, which a game makes and drops by the
// thousand (every card dealt is a copy of a template): a freed block is kept
// on a list for its size and handed out again, rather than going back to
// the general allocator each time. Blocks stay with the thread that freed
// them. A sanitizer build takes every block from the general allocator, so
// that each use is checked.
#include <cstddef>
#include <vector>

namespace engine::block_pool {

void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;

// For a container whose storage comes and goes with its owner (a node's
// lists of children and components).
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { Give(block, n * sizeof(T)); }
  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};
template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace engine::block_pool

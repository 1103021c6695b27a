#pragma once
// Memory for nodes and components, which a game makes and drops by the
// thousand (every card dealt is a copy of a template): a freed block is kept
// on a list for its size and handed out again, rather than going back to
// the general allocator each time. Blocks stay with the thread that freed
// them. A sanitizer build takes every block from the general allocator, so
// that each use is checked.
#include <cstddef>
#include <new>
#include <vector>

namespace engine::block_pool {

#ifndef BT_SANITIZE
namespace lists {
inline constexpr std::size_t kGrain = 16;     // sizes are kept in steps of this
inline constexpr std::size_t kLargest = 1024; // larger blocks go to the general allocator

struct FreeBlock {
  FreeBlock* next;
};
// Plain data, initialised before any use: reached without a call, from
// the inlined Take and Give below (a block is taken or given back for
// every node, component and list of a copy).
struct Heads {
  FreeBlock* of[kLargest / kGrain + 1];
};
extern constinit thread_local Heads heads;

constexpr std::size_t Step(std::size_t size) { return ((size == 0 ? 1 : size) + kGrain - 1) / kGrain; }
}  // namespace lists

inline void* Take(std::size_t size) {
  if (size > lists::kLargest) return ::operator new(size);
  lists::FreeBlock*& head = lists::heads.of[lists::Step(size)];
  if (lists::FreeBlock* block = head) {
    head = block->next;
    return block;
  }
  return ::operator new(lists::Step(size) * lists::kGrain);
}

inline void Give(void* block, std::size_t size) noexcept {
  if (size > lists::kLargest) {
    ::operator delete(block);
    return;
  }
  lists::FreeBlock*& head = lists::heads.of[lists::Step(size)];
  head = ::new (block) lists::FreeBlock{head};
}
#else
void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;
#endif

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

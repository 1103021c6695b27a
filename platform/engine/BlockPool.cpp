#include "platform/engine/BlockPool.h"

#include <algorithm>
#include <new>

namespace engine::block_pool {
namespace {
constexpr std::size_t kGrain = 16;     // sizes are kept in steps of this
constexpr std::size_t kLargest = 1024; // larger blocks go to the general allocator

struct FreeBlock {
  FreeBlock* next;
};
// Plain data, so that a thread's lists need no set-up on each use.
struct Lists {
  FreeBlock* heads[kLargest / kGrain + 1];
};
thread_local Lists lists{};

std::size_t Step(std::size_t size) { return (std::max<std::size_t>(size, 1) + kGrain - 1) / kGrain; }
}  // namespace

void* Take(std::size_t size) {
#ifndef BT_SANITIZE
  if (size <= kLargest) {
    FreeBlock*& head = lists.heads[Step(size)];
    if (FreeBlock* block = head) {
      head = block->next;
      return block;
    }
    return ::operator new(Step(size) * kGrain);
  }
#endif
  return ::operator new(size);
}

void Give(void* block, std::size_t size) noexcept {
#ifndef BT_SANITIZE
  if (size <= kLargest) {
    FreeBlock*& head = lists.heads[Step(size)];
    head = new (block) FreeBlock{head};
    return;
  }
#endif
  ::operator delete(block);
}

}  // namespace engine::block_pool

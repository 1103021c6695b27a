#include "platform/engine/BlockPool.h"

#include <algorithm>
#include <new>

namespace engine::block_pool {

#ifndef BT_SANITIZE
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
  if (size > kLargest) return ::operator new(size);
  FreeBlock*& head = lists.heads[Step(size)];
  if (FreeBlock* block = head) {
    head = block->next;
    return block;
  }
  return ::operator new(Step(size) * kGrain);
}

void Give(void* block, std::size_t size) noexcept {
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = lists.heads[Step(size)];
  head = new (block) FreeBlock{head};
}
#else
void* Take(std::size_t size) { return ::operator new(size); }
void Give(void* block, std::size_t) noexcept { ::operator delete(block); }
#endif

}  // namespace engine::block_pool

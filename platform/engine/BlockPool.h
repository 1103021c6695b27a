#pragma once
// Memory for nodes and components, which a game makes and drops by the
// thousand (every card dealt is a copy of a template): a freed block is kept
// on a list for its size and handed out again, rather than going back to
// the general allocator each time. Blocks stay with the thread that freed
// them. A sanitizer build takes every block from the general allocator, so
// that each use is checked.
#include <cstddef>

namespace engine::block_pool {

void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;

}  // namespace engine::block_pool

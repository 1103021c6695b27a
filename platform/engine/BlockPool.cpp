/*
 * Defines each thread's free-list heads or, with BT_SANITIZE, a Take and Give that keep no lists.
 */
#include "platform/engine/BlockPool.h"

#include <new>

namespace engine::block_pool {

#ifndef BT_SANITIZE
constinit thread_local lists::Heads lists::heads{};
#else
void* Take(std::size_t size) { return ::operator new(size); }
void Give(void* block, std::size_t) noexcept { ::operator delete(block); }
#endif

}  // namespace engine::block_pool

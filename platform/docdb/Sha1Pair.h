#pragma once
// SHA-1's block function run on two independent states at once, with the
// processor's SHA instructions: each round's wait on the SHA unit is filled
// with the other state's round, so a pair costs little more than one block.
// The key derivation (KeyDerivation.cpp) runs its two PBKDF2 blocks in step
// this way when Sha1PairAvailable().
#include <cstdint>

namespace docdb {

// The processor has the SHA instructions (and SSE4.1 / SSSE3 with them).
bool Sha1PairAvailable();
// Each state is SHA-1's five chaining words; each block 64 bytes.
void Sha1Pair(uint32_t first[5], const unsigned char firstBlock[64], uint32_t second[5],
              const unsigned char secondBlock[64]);

}  // namespace docdb

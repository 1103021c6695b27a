#pragma once
// PBKDF2-HMAC-SHA1 for two blocks of a key at once, with the processor's SHA
// instructions: the two blocks' SHA-1 rounds run side by side, each filling
// the other's waits on the SHA unit, and each HMAC's digest goes on to the
// next block in registers. The key derivation (KeyDerivation.cpp) uses it
// when Sha1PairAvailable().
#include <cstdint>

namespace docdb {

// The processor has the SHA instructions (and SSE4.1 / SSSE3 with them).
bool Sha1PairAvailable();
// `inner` and `outer` are the chaining states after the HMAC key's two pad
// blocks; `firstBlocks` each block's U1 message as its padded second SHA-1
// block (salt and block number, 20 bytes). Writes each block's
// U1 ^ U2 ^ ... ^ U`iterations` as five SHA-1 words.
void Pbkdf2Pair(const uint32_t inner[5], const uint32_t outer[5], const unsigned char firstBlocks[2][64],
                int iterations, uint32_t sums[2][5]);

}  // namespace docdb

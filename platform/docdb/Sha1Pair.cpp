#include "platform/docdb/Sha1Pair.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <utility>
#include <immintrin.h>
#define BT_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))
#endif

namespace docdb {

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Four rounds, group K of 20, in the order of the SHA extensions' own
// description of SHA-1: the first four groups take the block's words; from
// there each group extends the message schedule four words ahead.
template <int K>
BT_SHA_TARGET __attribute__((always_inline)) inline void Rounds(__m128i& abcd, __m128i (&e)[2], __m128i (&m)[4],
                                                                 const unsigned char* block, __m128i byteOrder) {
  constexpr int kNow = K % 4;
  constexpr int kE = K % 2;
  if constexpr (K < 4)
    m[kNow] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * K)), byteOrder);
  if constexpr (K == 0)
    e[0] = _mm_add_epi32(e[0], m[0]);
  else
    e[kE] = _mm_sha1nexte_epu32(e[kE], m[kNow]);
  e[1 - kE] = abcd;
  if constexpr (K >= 3 && K <= 18) m[(K + 1) % 4] = _mm_sha1msg2_epu32(m[(K + 1) % 4], m[kNow]);
  abcd = _mm_sha1rnds4_epu32(abcd, e[kE], K / 5);
  if constexpr (K >= 1 && K <= 16) m[(K + 3) % 4] = _mm_sha1msg1_epu32(m[(K + 3) % 4], m[kNow]);
  if constexpr (K >= 2 && K <= 17) m[(K + 2) % 4] = _mm_xor_si128(m[(K + 2) % 4], m[kNow]);
}

template <int... K>
BT_SHA_TARGET __attribute__((always_inline)) inline void AllRounds(__m128i& abcd, __m128i (&e)[2], __m128i (&m)[4],
                                                                    const unsigned char* block, __m128i byteOrder,
                                                                    std::integer_sequence<int, K...>) {
  (Rounds<K>(abcd, e, m, block, byteOrder), ...);
}

BT_SHA_TARGET __attribute__((always_inline)) inline void Block(uint32_t state[5], const unsigned char block[64]) {
  const __m128i byteOrder = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
  __m128i e[2] = {_mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0), _mm_setzero_si128()};
  const __m128i abcdBefore = abcd, eBefore = e[0];
  __m128i m[4];
  AllRounds(abcd, e, m, block, byteOrder, std::make_integer_sequence<int, 20>{});
  e[0] = _mm_sha1nexte_epu32(e[0], eBefore);
  abcd = _mm_add_epi32(abcd, abcdBefore);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
  state[4] = static_cast<uint32_t>(_mm_extract_epi32(e[0], 3));
}

}  // namespace

bool Sha1PairAvailable() {
  static const bool available = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSE4_1) || !(c & bit_SSSE3)) return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return (b & bit_SHA) != 0;
  }();
  return available;
}

// Written one after the other, the two blocks' rounds are close enough in
// the instruction stream for the processor to run them side by side.
BT_SHA_TARGET void Sha1Pair(uint32_t first[5], const unsigned char firstBlock[64], uint32_t second[5],
                            const unsigned char secondBlock[64]) {
  Block(first, firstBlock);
  Block(second, secondBlock);
}

#else

bool Sha1PairAvailable() { return false; }
void Sha1Pair(uint32_t*, const unsigned char*, uint32_t*, const unsigned char*) {}

#endif

}  // namespace docdb

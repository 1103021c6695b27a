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
// description of SHA-1: the first four groups take the block's words (in
// `m`, each register four words with the first in its highest lane); from
// there each group extends the message schedule four words ahead.
template <int K>
BT_SHA_TARGET __attribute__((always_inline)) inline void Rounds(__m128i& abcd, __m128i (&e)[2], __m128i (&m)[4]) {
  constexpr int kNow = K % 4;
  constexpr int kE = K % 2;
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

// A chaining state in registers: a, b, c, d from the highest lane down, and
// e in the highest lane of its own.
struct State {
  __m128i abcd, e;
};

// One lane's block as it runs.
struct Lane {
  __m128i abcd;
  __m128i e[2];
  __m128i m[4];
};

// Both lanes' blocks from `start`, their rounds side by side: the other
// lane's round fills each wait on the SHA unit.
template <int... K>
BT_SHA_TARGET __attribute__((always_inline)) inline void BlockPair(const State& start, __m128i (&first)[4],
                                                                    __m128i (&second)[4], State& firstOut,
                                                                    State& secondOut,
                                                                    std::integer_sequence<int, K...>) {
  Lane a{start.abcd, {start.e, _mm_setzero_si128()}, {first[0], first[1], first[2], first[3]}};
  Lane b{start.abcd, {start.e, _mm_setzero_si128()}, {second[0], second[1], second[2], second[3]}};
  ((Rounds<K>(a.abcd, a.e, a.m), Rounds<K>(b.abcd, b.e, b.m)), ...);
  firstOut = {_mm_add_epi32(a.abcd, start.abcd), _mm_sha1nexte_epu32(a.e[0], start.e)};
  secondOut = {_mm_add_epi32(b.abcd, start.abcd), _mm_sha1nexte_epu32(b.e[0], start.e)};
}

BT_SHA_TARGET State Load(const uint32_t words[5]) {
  return {_mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)), 0x1B),
          _mm_set_epi32(static_cast<int>(words[4]), 0, 0, 0)};
}

BT_SHA_TARGET void Store(const State& state, uint32_t words[5]) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(words), _mm_shuffle_epi32(state.abcd, 0x1B));
  words[4] = static_cast<uint32_t>(_mm_extract_epi32(state.e, 3));
}

// A 64-byte block of big-endian words, as the rounds take it.
BT_SHA_TARGET void LoadBlock(const unsigned char block[64], __m128i (&m)[4]) {
  const __m128i byteOrder = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  for (int i = 0; i < 4; ++i)
    m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), byteOrder);
}

// The block that follows a pad block with a 20-byte message, the digest
// `digest`: its five words, a 1 bit, zeros and the length in bits,
// (64 + 20) * 8 = 672. The digest's words are the message's words as they
// are, so it never goes through memory.
BT_SHA_TARGET void DigestBlock(const State& digest, __m128i (&m)[4]) {
  m[0] = digest.abcd;
  m[1] = _mm_or_si128(digest.e, _mm_set_epi32(0, static_cast<int>(0x80000000u), 0, 0));
  m[2] = _mm_setzero_si128();
  m[3] = _mm_set_epi32(0, 0, 0, 672);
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

BT_SHA_TARGET void Pbkdf2Pair(const uint32_t inner[5], const uint32_t outer[5], const unsigned char firstBlocks[2][64],
                              int iterations, uint32_t sums[2][5]) {
  const State innerStart = Load(inner), outerStart = Load(outer);
  constexpr auto kRounds = std::make_integer_sequence<int, 20>{};
  __m128i first[4], second[4];
  LoadBlock(firstBlocks[0], first);
  LoadBlock(firstBlocks[1], second);
  State sum[2] = {{_mm_setzero_si128(), _mm_setzero_si128()}, {_mm_setzero_si128(), _mm_setzero_si128()}};
  for (int round = 0; round < iterations; ++round) {
    State u[2];
    BlockPair(innerStart, first, second, u[0], u[1], kRounds);
    DigestBlock(u[0], first);
    DigestBlock(u[1], second);
    BlockPair(outerStart, first, second, u[0], u[1], kRounds);
    DigestBlock(u[0], first);
    DigestBlock(u[1], second);
    for (int lane = 0; lane < 2; ++lane) {
      sum[lane].abcd = _mm_xor_si128(sum[lane].abcd, u[lane].abcd);
      sum[lane].e = _mm_xor_si128(sum[lane].e, u[lane].e);
    }
  }
  Store(sum[0], sums[0]);
  Store(sum[1], sums[1]);
}

#else

bool Sha1PairAvailable() { return false; }
void Pbkdf2Pair(const uint32_t*, const uint32_t*, const unsigned char (*)[64], int, uint32_t (*)[5]) {}

#endif

}  // namespace docdb

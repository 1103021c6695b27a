#pragma once
// The key SQLCipher 3 derives from a passphrase: PBKDF2-HMAC-SHA1 over the
// password and the 16-byte salt at the start of the file, 64,000 rounds, 32
// bytes. Deriving it costs tens of milliseconds, opening with the raw key a
// fraction of one, so the store derives once per (password, salt) and run and
// keeps the result in memory only. A start begins the derivation on a thread
// of its own (PrefetchKey) while it does other work; the first open then
// waits for that derivation instead of running another.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace docdb {

inline constexpr int kSaltSize = 16;
inline constexpr int kKeySize = 32;
inline constexpr int kKdfIterations = 64000;

using Salt = std::array<unsigned char, kSaltSize>;
using Key = std::array<unsigned char, kKeySize>;

Key DeriveKey(std::string_view password, const Salt& salt);
// The same key one PBKDF2 block after the other, as DeriveKey computes it on
// a processor without the SHA instructions (Sha1Pair.h).
Key DeriveKeyBlockByBlock(std::string_view password, const Salt& salt);
// The cached key, derived now when it is neither cached nor being derived.
// A failed derivation throws here, and is not kept: the next open tries again.
Key CachedKey(std::string_view password, const Salt& salt);
// Starts deriving the key on another thread unless it is cached or under way.
void PrefetchKey(std::string_view password, const Salt& salt);
// The key has opened its file: it is kept for the player's session when
// that is on (SessionKeys.h), so that the next start need not derive it.
void KeepKeyForSession(std::string_view password, const Salt& salt);
void ClearKeyCache();
// How many derivations this process has run (the cache's misses).
size_t KeyDerivationCount();

Salt RandomSalt();
// SQLCipher's raw key form "x'<64 hex key><32 hex salt>'": the key is used as
// it is, and a file created with it gets exactly this salt.
std::string RawKeyText(const Key& key, const Salt& salt);
// Overwrites a secret before its memory is given back.
void Wipe(std::string& secret);
void Wipe(Key& key);

}  // namespace docdb

#include "platform/docdb/KeyDerivation.h"

// The SHA-1 block functions are deprecated in OpenSSL 3 in favour of EVP,
// whose per-call dispatch costs more than the hashing in 64,000 rounds of
// short messages.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "platform/docdb/Error.h"
#include "platform/docdb/SessionKeys.h"
#include "platform/docdb/Sha1Pair.h"

namespace docdb {
namespace {

struct KeyCache {
  std::mutex mutex;
  // Indexed by salt and a digest of the password, so the password itself
  // is not kept. A derivation under way is an entry whose key is not ready.
  std::map<std::string, std::shared_future<Key>> keys;
  // The keys found in or given to the session's keyring (SessionKeys.h).
  std::set<std::string> keptForSession;
  size_t derivations = 0;
};
KeyCache& Cache() { static KeyCache cache; return cache; }

std::string CacheIndex(std::string_view password, const Salt& salt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(password.data(), password.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw Error(ErrorKind::Other, "password digest failed");
  std::string index(reinterpret_cast<const char*>(salt.data()), salt.size());
  index.append(reinterpret_cast<const char*>(digest), length);
  OPENSSL_cleanse(digest, sizeof digest);
  return index;
}

void AppendHex(std::string& out, const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
}

}  // namespace

namespace {

// HMAC-SHA1 with the password's inner and outer pad already hashed: each
// HMAC of a short message is then one SHA-1 block for the inner hash and
// one for the outer, instead of four and the set-up of two contexts.
// Every message PBKDF2 hashes here is 20 bytes (the salt and a block number,
// or the last digest), so each block is padded once, ahead, and hashed with
// the bare block function: SHA1_Final's padding and wiping of its context
// took a sixth of the time.
class PrehashedHmac {
 public:
  explicit PrehashedHmac(std::string_view password) {
    unsigned char block[SHA_CBLOCK] = {};
    if (password.size() > SHA_CBLOCK)
      SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), block);
    else
      std::memcpy(block, password.data(), password.size());
    unsigned char pad[SHA_CBLOCK];
    for (int i = 0; i < SHA_CBLOCK; ++i) pad[i] = block[i] ^ 0x36;
    Absorb(inner_, pad);
    for (int i = 0; i < SHA_CBLOCK; ++i) pad[i] = block[i] ^ 0x5c;
    Absorb(outer_, pad);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
    // SHA-1's padding of a 20-byte message after a 64-byte pad: a 1 bit,
    // zeros, and the length in bits, 84 * 8 = 672, big-endian.
    std::memset(padded_, 0, sizeof padded_);
    padded_[kMessageSize] = 0x80;
    padded_[SHA_CBLOCK - 2] = 0x02;
    padded_[SHA_CBLOCK - 1] = 0xA0;
  }
  ~PrehashedHmac() {
    OPENSSL_cleanse(&inner_, sizeof inner_);
    OPENSSL_cleanse(&outer_, sizeof outer_);
    OPENSSL_cleanse(&scratch_, sizeof scratch_);
    OPENSSL_cleanse(padded_, sizeof padded_);
  }
  PrehashedHmac(const PrehashedHmac&) = delete;
  PrehashedHmac& operator=(const PrehashedHmac&) = delete;

  static constexpr size_t kMessageSize = SHA_DIGEST_LENGTH;

  // The chaining words after the inner and the outer pad.
  void PadStates(uint32_t inner[5], uint32_t outer[5]) const {
    const SHA_LONG in[5] = {inner_.h0, inner_.h1, inner_.h2, inner_.h3, inner_.h4};
    const SHA_LONG out[5] = {outer_.h0, outer_.h1, outer_.h2, outer_.h3, outer_.h4};
    for (int i = 0; i < 5; ++i) {
      inner[i] = in[i];
      outer[i] = out[i];
    }
  }

  // The HMAC of a 20-byte message; `out` may be `message`.
  void Mac(const unsigned char message[kMessageSize], unsigned char out[SHA_DIGEST_LENGTH]) {
    std::memcpy(padded_, message, kMessageSize);
    scratch_ = inner_;
    SHA1_Transform(&scratch_, padded_);
    Digest(scratch_, padded_);
    scratch_ = outer_;
    SHA1_Transform(&scratch_, padded_);
    Digest(scratch_, out);
  }

 private:
  // The chaining state after whole blocks is the digest, big-endian.
  static void Digest(const SHA_CTX& context, unsigned char out[SHA_DIGEST_LENGTH]) {
    const SHA_LONG words[5] = {context.h0, context.h1, context.h2, context.h3, context.h4};
    for (int i = 0; i < 5; ++i) {
      out[4 * i] = static_cast<unsigned char>(words[i] >> 24);
      out[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
      out[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
      out[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
  }
  static void Absorb(SHA_CTX& context, const unsigned char* pad) {
    if (SHA1_Init(&context) != 1 || SHA1_Update(&context, pad, SHA_CBLOCK) != 1)
      throw Error(ErrorKind::Other, "key derivation failed");
  }
  SHA_CTX inner_{}, outer_{}, scratch_{};
  unsigned char padded_[SHA_CBLOCK];
};

}  // namespace

namespace {

void StoreBigEndian(const uint32_t words[5], unsigned char out[SHA_DIGEST_LENGTH]) {
  for (int i = 0; i < 5; ++i) {
    out[4 * i] = static_cast<unsigned char>(words[i] >> 24);
    out[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
    out[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
    out[4 * i + 3] = static_cast<unsigned char>(words[i]);
  }
}

// The key's two PBKDF2 blocks in step (Sha1Pair.h); the same arithmetic as
// the loop in DeriveKeyBlockByBlock.
Key DeriveBothBlocks(const PrehashedHmac& hmac, const Salt& salt) {
  static_assert(kKeySize > SHA_DIGEST_LENGTH && kKeySize <= 2 * SHA_DIGEST_LENGTH, "two blocks make the key");
  static_assert(kSaltSize + 4 == PrehashedHmac::kMessageSize);
  uint32_t inner[5], outer[5];
  hmac.PadStates(inner, outer);
  // Each lane's 20-byte message padded as a second SHA-1 block: the
  // message, a 1 bit, zeros and the length in bits, 84 * 8 = 672.
  unsigned char padded[2][SHA_CBLOCK] = {};
  uint32_t sum[2][5];
  for (int lane = 0; lane < 2; ++lane) {
    std::memcpy(padded[lane], salt.data(), kSaltSize);
    padded[lane][kSaltSize + 3] = static_cast<unsigned char>(lane + 1);  // the block's number, big-endian
    padded[lane][SHA_DIGEST_LENGTH] = 0x80;
    padded[lane][SHA_CBLOCK - 2] = 0x02;
    padded[lane][SHA_CBLOCK - 1] = 0xA0;
  }
  Pbkdf2Pair(inner, outer, padded, kKdfIterations, sum);
  Key key{};
  unsigned char bytes[2 * SHA_DIGEST_LENGTH];
  StoreBigEndian(sum[0], bytes);
  StoreBigEndian(sum[1], bytes + SHA_DIGEST_LENGTH);
  std::memcpy(key.data(), bytes, kKeySize);
  OPENSSL_cleanse(bytes, sizeof bytes);
  OPENSSL_cleanse(padded, sizeof padded);
  OPENSSL_cleanse(sum, sizeof sum);
  OPENSSL_cleanse(inner, sizeof inner);
  OPENSSL_cleanse(outer, sizeof outer);
  return key;
}

}  // namespace

// PBKDF2 (RFC 8018) over HMAC-SHA1: block i of the key is U1 ^ ... ^ Un with
// U1 = HMAC(salt || i) and Uk = HMAC(Uk-1).
Key DeriveKey(std::string_view password, const Salt& salt) {
  if (Sha1PairAvailable()) return DeriveBothBlocks(PrehashedHmac(password), salt);
  return DeriveKeyBlockByBlock(password, salt);
}

Key DeriveKeyBlockByBlock(std::string_view password, const Salt& salt) {
  PrehashedHmac hmac(password);
  Key key{};
  static_assert(kSaltSize + 4 == PrehashedHmac::kMessageSize);
  unsigned char first[kSaltSize + 4];
  std::memcpy(first, salt.data(), kSaltSize);
  for (int block = 1, done = 0; done < kKeySize; ++block) {
    first[kSaltSize] = static_cast<unsigned char>(block >> 24);
    first[kSaltSize + 1] = static_cast<unsigned char>(block >> 16);
    first[kSaltSize + 2] = static_cast<unsigned char>(block >> 8);
    first[kSaltSize + 3] = static_cast<unsigned char>(block);
    unsigned char u[SHA_DIGEST_LENGTH], sum[SHA_DIGEST_LENGTH];
    hmac.Mac(first, u);
    std::memcpy(sum, u, sizeof sum);
    for (int round = 1; round < kKdfIterations; ++round) {
      hmac.Mac(u, u);
      for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) sum[i] ^= u[i];
    }
    int take = std::min(SHA_DIGEST_LENGTH, kKeySize - done);
    std::memcpy(key.data() + done, sum, static_cast<size_t>(take));
    done += take;
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(sum, sizeof sum);
  }
  return key;
}

namespace {

// What tells a key kept for the session (SessionKeys.h) is this password's:
// HMAC(password, salt || 0), the message of a PBKDF2 block the key never has.
session_keys::Check CheckOf(std::string_view password, const Salt& salt) {
  unsigned char message[PrehashedHmac::kMessageSize] = {};
  std::memcpy(message, salt.data(), kSaltSize);
  session_keys::Check check{};
  PrehashedHmac(password).Mac(message, check.data());
  return check;
}

enum class Where { HereAndNow, OnAnotherThread };

// The cache's entry for the key, made (and its derivation started) when
// there is none.
std::shared_future<Key> Entry(std::string_view password, const Salt& salt, Where where) {
  std::string index = CacheIndex(password, salt);
  auto& cache = Cache();
  std::packaged_task<Key()> derivation;
  std::shared_future<Key> entry;
  {
    std::lock_guard lock(cache.mutex);
    if (auto found = cache.keys.find(index); found != cache.keys.end()) return found->second;
    if (session_keys::Enabled())
      if (std::optional<Key> kept = session_keys::Find(salt, CheckOf(password, salt))) {
        std::promise<Key> ready;
        ready.set_value(*kept);
        Wipe(*kept);
        entry = ready.get_future().share();
        cache.keys.emplace(index, entry);
        cache.keptForSession.insert(index);
        return entry;
      }
    derivation = std::packaged_task<Key()>([secret = std::string(password), salt]() mutable {
      try {
        Key key = DeriveKey(secret, salt);
        Wipe(secret);
        return key;
      } catch (...) {
        Wipe(secret);
        throw;
      }
    });
    entry = derivation.get_future().share();
    cache.keys.emplace(index, entry);
    ++cache.derivations;
  }
  if (where == Where::OnAnotherThread)
    std::thread(std::move(derivation)).detach();
  else
    derivation();
  return entry;
}

}  // namespace

Key CachedKey(std::string_view password, const Salt& salt) {
  std::shared_future<Key> entry = Entry(password, salt, Where::HereAndNow);
  try {
    return entry.get();
  } catch (...) {
    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    auto found = cache.keys.find(CacheIndex(password, salt));
    if (found != cache.keys.end() && found->second.valid() &&
        found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      cache.keys.erase(found);
    throw;
  }
}

void PrefetchKey(std::string_view password, const Salt& salt) { Entry(password, salt, Where::OnAnotherThread); }

void KeepKeyForSession(std::string_view password, const Salt& salt) {
  if (!session_keys::Enabled()) return;
  const std::string index = CacheIndex(password, salt);
  {
    auto& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (!cache.keptForSession.insert(index).second) return;
  }
  Key key = CachedKey(password, salt);
  session_keys::Keep(salt, CheckOf(password, salt), key);
  Wipe(key);
}

void ClearKeyCache() {
  auto& cache = Cache();
  std::lock_guard lock(cache.mutex);
  for (auto& [index, entry] : cache.keys) {
    // A derivation still under way finishes into its own entry, gone from
    // the cache.
    if (entry.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    try {
      Key& key = const_cast<Key&>(entry.get());
      OPENSSL_cleanse(key.data(), key.size());
    } catch (...) {
    }
  }
  cache.keys.clear();
  cache.keptForSession.clear();
}

size_t KeyDerivationCount() {
  auto& cache = Cache();
  std::lock_guard lock(cache.mutex);
  return cache.derivations;
}

Salt RandomSalt() {
  Salt salt{};
  if (RAND_bytes(salt.data(), kSaltSize) != 1) throw Error(ErrorKind::Other, "no random salt available");
  return salt;
}

std::string RawKeyText(const Key& key, const Salt& salt) {
  std::string keyText;
  keyText.reserve(3 + 2 * (kKeySize + kSaltSize));
  keyText += "x'";
  AppendHex(keyText, key.data(), key.size());
  AppendHex(keyText, salt.data(), salt.size());
  keyText += '\'';
  return keyText;
}

void Wipe(std::string& secret) {
  if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
}

}  // namespace docdb

namespace docdb {
void Wipe(Key& key) { OPENSSL_cleanse(key.data(), key.size()); }
}  // namespace docdb

#include "platform/docdb/KeyDerivation.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/docdb/Error.h"

namespace docdb {
namespace {

struct KeyCache {
  std::mutex mutex;
  // Indexed by salt and a digest of the password, so the password itself
  // is not kept. A derivation under way is an entry whose key is not ready.
  std::map<std::string, std::shared_future<Key>> keys;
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

Key DeriveKey(std::string_view password, const Salt& salt) {
  Key key{};
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(), kSaltSize,
                             kKdfIterations, kKeySize, key.data()) != 1)
    throw Error(ErrorKind::Other, "key derivation failed");
  return key;
}

namespace {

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

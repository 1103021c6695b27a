#include "platform/docdb/KeyDerivation.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <map>
#include <mutex>

#include "platform/docdb/Error.h"

namespace docdb {
namespace {

struct KeyCache {
  std::mutex mutex;
  // Indexed by salt and a digest of the password, so the password itself
  // is not kept.
  std::map<std::string, Key> keys;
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

Key CachedKey(std::string_view password, const Salt& salt) {
  std::string index = CacheIndex(password, salt);
  auto& cache = Cache();
  std::lock_guard lock(cache.mutex);
  auto found = cache.keys.find(index);
  if (found == cache.keys.end()) {
    found = cache.keys.emplace(index, DeriveKey(password, salt)).first;
    ++cache.derivations;
  }
  return found->second;
}

void ClearKeyCache() {
  auto& cache = Cache();
  std::lock_guard lock(cache.mutex);
  for (auto& [index, key] : cache.keys) OPENSSL_cleanse(key.data(), key.size());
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

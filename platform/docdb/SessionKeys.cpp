#include "platform/docdb/SessionKeys.h"

#include <linux/keyctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace docdb::session_keys {
namespace {

std::atomic<bool> enabled{false};

constexpr const char* kType = "user";
// A day: a player who comes back the next day derives once more.
constexpr unsigned kKeepSeconds = 24 * 60 * 60;
// The player's processes may read it; no one else may even see it.
constexpr unsigned kPossessorAll = 0x3f000000, kUserViewReadSearch = 0x000b0000;

struct Payload {
  Key key;
  Check check;
};

std::string Description(const Salt& salt) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string description = "bluff-table profile key ";
  for (unsigned char byte : salt) {
    description += kDigits[byte >> 4];
    description += kDigits[byte & 0xF];
  }
  return description;
}

long Search(const Salt& salt) {
  return syscall(SYS_keyctl, KEYCTL_SEARCH, KEY_SPEC_USER_KEYRING, kType, Description(salt).c_str(), 0);
}

void WipePayload(Payload& payload) {
  Wipe(payload.key);
  volatile unsigned char* bytes = payload.check.data();
  for (size_t i = 0; i < payload.check.size(); ++i) bytes[i] = 0;
}

}  // namespace

void Enable(bool on) { enabled = on; }
bool Enabled() { return enabled; }

bool Available() {
  // The user's keyring, made if it is not there yet.
  return syscall(SYS_keyctl, KEYCTL_GET_KEYRING_ID, KEY_SPEC_USER_KEYRING, 1) >= 0;
}

std::optional<Key> Find(const Salt& salt, const Check& check) {
  if (!enabled) return std::nullopt;
  const long id = Search(salt);
  if (id < 0) return std::nullopt;
  Payload payload{};
  const long size = syscall(SYS_keyctl, KEYCTL_READ, id, reinterpret_cast<char*>(&payload), sizeof payload);
  std::optional<Key> key;
  if (size == static_cast<long>(sizeof payload) && payload.check == check) key = payload.key;
  WipePayload(payload);
  return key;
}

void Keep(const Salt& salt, const Check& check, const Key& key) {
  if (!enabled) return;
  Payload payload{key, check};
  const long id = syscall(SYS_add_key, kType, Description(salt).c_str(), &payload, sizeof payload,
                          KEY_SPEC_USER_KEYRING);
  WipePayload(payload);
  if (id < 0) return;
  syscall(SYS_keyctl, KEYCTL_SETPERM, id, kPossessorAll | kUserViewReadSearch);
  syscall(SYS_keyctl, KEYCTL_SET_TIMEOUT, id, kKeepSeconds);
}

void Forget(const Salt& salt) {
  const long id = Search(salt);
  if (id >= 0) syscall(SYS_keyctl, KEYCTL_INVALIDATE, id);
}

}  // namespace docdb::session_keys

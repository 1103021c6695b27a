#include "platform/docdb/SessionKeys.h"

#include <linux/keyctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace docdb::session_keys {
namespace {

std::atomic<bool> enabled{false};

constexpr const char* kType = "user";
// A day: a player who comes back the next day derives once more.
constexpr unsigned kKeepSeconds = 24 * 60 * 60;
// The player's processes may read it; no one else may even see it.
constexpr unsigned kPossessorAll = 0x3f000000, kUserViewReadSearch = 0x000b0000;

// Each file's key under its salt. A keyring's room is small and shared with
// every other program: past a few keys of ours (a player has one profile)
// the others go when one is kept.
constexpr const char* kPrefix = "bluff-table profile key ";
constexpr size_t kMostKept = 8;

struct Payload {
  Check check;
  Key key;
};

std::string Description(const Salt& salt) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string description = kPrefix;
  for (unsigned char byte : salt) {
    description += kDigits[byte >> 4];
    description += kDigits[byte & 0xF];
  }
  return description;
}

long Search(const Salt& salt) {
  return syscall(SYS_keyctl, KEYCTL_SEARCH, KEY_SPEC_USER_KEYRING, kType, Description(salt).c_str(), 0);
}

// The keys of ours in the user's keyring but `except`.
std::vector<int32_t> OthersKept(long except) {
  std::vector<int32_t> ids(256);
  const long size = syscall(SYS_keyctl, KEYCTL_READ, KEY_SPEC_USER_KEYRING, reinterpret_cast<char*>(ids.data()),
                            ids.size() * sizeof(int32_t));
  if (size < 0) return {};
  ids.resize(std::min(ids.size(), static_cast<size_t>(size) / sizeof(int32_t)));
  std::vector<int32_t> ours;
  char description[256];
  for (int32_t id : ids) {
    if (id == except) continue;
    const long length = syscall(SYS_keyctl, KEYCTL_DESCRIBE, id, description, sizeof description);
    if (length <= 0 || length > static_cast<long>(sizeof description)) continue;
    // "type;uid;gid;perm;description"
    std::string_view text(description, static_cast<size_t>(length) - 1);
    const size_t at = text.find(';', text.find(';', text.find(';', text.find(';') + 1) + 1) + 1);
    if (text.substr(0, text.find(';')) == kType && at != std::string_view::npos &&
        text.substr(at + 1).substr(0, std::strlen(kPrefix)) == kPrefix)
      ours.push_back(id);
  }
  return ours;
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
  Payload payload{check, key};
  // A key kept before for the same salt is replaced.
  const long id = syscall(SYS_add_key, kType, Description(salt).c_str(), &payload, sizeof payload,
                          KEY_SPEC_USER_KEYRING);
  WipePayload(payload);
  if (id < 0) return;
  syscall(SYS_keyctl, KEYCTL_SETPERM, id, kPossessorAll | kUserViewReadSearch);
  syscall(SYS_keyctl, KEYCTL_SET_TIMEOUT, id, kKeepSeconds);
  if (std::vector<int32_t> others = OthersKept(id); others.size() >= kMostKept)
    for (int32_t other : others) syscall(SYS_keyctl, KEYCTL_INVALIDATE, other);
}

void Forget(const Salt& salt) {
  const long id = Search(salt);
  if (id >= 0) syscall(SYS_keyctl, KEYCTL_INVALIDATE, id);
}

}  // namespace docdb::session_keys

#pragma once
// Profile keys kept for the rest of the player's login session in the
// kernel's key retention service (keyrings(7)), never in a file: a
// returning start finds the key its last start derived instead of deriving
// it again (about 5 ms of the one core before its first frame).
//
// A key is kept in the user's keyring once it has opened its file, under
// the file's salt, with a check made from the password and the salt (an
// HMAC, which tells nothing of either): it is given back only for the
// password it was derived from. Past eight keys of the game's (a player has
// one profile) all but the newest go: the keyring's room is shared.
// Only the player's own processes can read it, as only they can read the
// profile. It is gone a day after it was kept, at logout or reboot. Where
// the service is missing or refuses (a container may forbid it), nothing is
// kept and every start derives. Off unless Enable()d: the game turns it on
// for its window; tests leave it off, so that they fill no keyring.
#include <array>
#include <optional>

#include "platform/docdb/KeyDerivation.h"

namespace docdb::session_keys {

using Check = std::array<unsigned char, 20>;

void Enable(bool on);
bool Enabled();
// The service answers here.
bool Available();

// The key kept for `salt` under the same check; none when there is none.
std::optional<Key> Find(const Salt& salt, const Check& check);
void Keep(const Salt& salt, const Check& check, const Key& key);
// Drops the key kept for `salt`, if any.
void Forget(const Salt& salt);

}  // namespace docdb::session_keys

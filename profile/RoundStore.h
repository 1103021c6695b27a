#pragma once
// The round in play, kept in the profile file beside the profile as its own
// record: collection "Round", the document named "Tarvix", its round under
// "Round". The profile record is never touched. Each save is one
// transaction, so a kill leaves the previous round whole.
//
// A stored round that cannot be used is copied into the collection
// "RoundBroken" (with the reason and the time) before it is cleared, so it
// can still be looked at; the game then deals a new round.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace RoundStore {

// Logs and carries on when the file cannot be written.
void Save(const nlohmann::json& round);
// The stored round, or nullopt when there is none or the file cannot be read.
std::optional<nlohmann::json> Load();
// Keeps `round` aside with `why` and clears the stored round.
void SetAside(const nlohmann::json& round, const std::string& why);

}  // namespace RoundStore

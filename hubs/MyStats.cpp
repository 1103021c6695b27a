/*
 * Converts the statistics record to and from JSON. Both directions walk kFields, so a counter left
 * out of that table is neither written nor read back.
 */
#include "hubs/MyStats.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

namespace {
// Field names as stored, each with its member.
constexpr std::pair<const char*, int MyStats::*> kFields[] = {
    {"RoundsPlayed", &MyStats::RoundsPlayed},   {"RoundsWon", &MyStats::RoundsWon},
    {"MatchesPlayed", &MyStats::MatchesPlayed}, {"MatchesWon", &MyStats::MatchesWon},
    {"ChecksMade", &MyStats::ChecksMade},       {"ChecksCaughtBluff", &MyStats::ChecksCaughtBluff},
    {"BluffsMade", &MyStats::BluffsMade},       {"BluffsCaught", &MyStats::BluffsCaught},
    {"LongestWinRun", &MyStats::LongestWinRun}, {"CurrentWinRun", &MyStats::CurrentWinRun},
};
}  // namespace

void to_json(nlohmann::json& document, const MyStats& record) {
  document = nlohmann::json::object();
  for (auto [name, field] : kFields) document[name] = record.*field;
}

void from_json(const nlohmann::json& document, MyStats& record) {
  // Clears a reused record first, so fields the document lacks do not keep their old counts.
  record = MyStats{};
  for (auto [name, field] : kFields) {
    auto it = document.find(name);
    // A stored -3 loads as 0; a 2.5 or a text is skipped and leaves the 0 set above.
    if (it != document.end() && it->is_number_integer()) record.*field = std::max(0, it->get<int>());
  }
}


#pragma once
// The player's statistics record, kept beside the profile in a collection of
// its own ("MyStats"), and the live copy the statistics keeper counts into.
#include <nlohmann/json_fwd.hpp>

struct MyStats {
  int RoundsPlayed = 0;
  int RoundsWon = 0;
  int MatchesPlayed = 0;
  int MatchesWon = 0;
  int ChecksMade = 0;
  int ChecksCaughtBluff = 0;
  int BluffsMade = 0;
  int BluffsCaught = 0;
  int LongestWinRun = 0;
  int CurrentWinRun = 0;

  bool operator==(const MyStats&) const = default;
};

void to_json(nlohmann::json& document, const MyStats& record);
// Missing or mistyped fields read as 0: a record of an older or newer build
// still loads.
void from_json(const nlohmann::json& document, MyStats& record);

namespace GStats {
inline MyStats Stats;
}  // namespace GStats

#pragma once
// The player's statistics, kept in a record of their own (collection
// "MyStats" of the profile file, beside the profile record, which they never
// touch). The keeper counts from the table's events:
//
//   round played / won       every game's end / an end whose winner is seat 0
//   match played / won       every match's end / one the human won
//   checks made / caught     the human's checks / those that found a bluff
//   bluffs / caught          the human's plays with a card not of the
//                            declared rank / those a check found out
//   longest run              the most rounds won one after another
//
// They are saved when a round or a match ends and when they are reset.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"

struct TableEvent;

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

class StatsKeeper : public engine::ComponentOf<StatsKeeper> {
 public:
  static inline MyStats Stats;
  static inline const std::string TableName = "MyStats";
  // After the statistics changed: the panel refreshes.
  static inline engine::Event<> AChanged;

  // Loads the statistics (fresh ones when the file has none); the profile
  // store must have been created first.
  void Awake() override;
  void OnDestroy() override;

  static void Count(const TableEvent& e);
  // Every count back to 0, saved.
  static void Reset();
  static void ResetAll();

 private:
  static void Save();
  unsigned long long _token = 0;
};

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
#include <string>

#include "hubs/HubReset.h"
#include "hubs/MyStats.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"

struct TableEvent;

class StatsKeeper : public engine::ComponentOf<StatsKeeper> {
 public:
  // The live statistics (the hub GStats::Stats).
  static inline MyStats& Stats = GStats::Stats;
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
  static inline const hubs::HubReset kReset{&ResetAll};

 private:
  static void Save();
  unsigned long long _token = 0;
};

/*
 * Turns table events into counts. Awake loads the stored record and subscribes Count, which
 * changes the shared statistics and then either saves them or just announces the change; OnDestroy
 * ends the subscription by its token.
 */
#include "profile/Statistics.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hubs/DbManager.h"
#include "hubs/GAction.h"

void StatsKeeper::Awake() {
  // The statistics are static and outlive the component, so old counts must go before a file
  // without a record is met.
  Stats = MyStats{};
  if (auto stored = DbManager::LoadSideRecord(TableName)) Stats = stored->get<MyStats>();
  _token = GAction::ATableEvent.Add([](const TableEvent& e) { Count(e); });
}

void StatsKeeper::OnDestroy() { GAction::ATableEvent.Remove(_token); }

void StatsKeeper::Count(const TableEvent& e) {
  MyStats& s = Stats;
  switch (e.kind) {
    case TableEvent::Kind::Play: {
      if (e.seat != 0) return;
      // One card off the declared rank is enough, and the play counts once however many there are.
      bool bluff = std::any_of(e.cards.begin(), e.cards.end(), [&e](int c) { return (c & 0xF) != e.rank; });
      if (!bluff) return;
      ++s.BluffsMade;
      break;
    }
    case TableEvent::Kind::Check:
      if (e.seat == 0) {
        ++s.ChecksMade;
        if (!e.playTrue) ++s.ChecksCaughtBluff;
      } else if (e.otherSeat == 0 && !e.playTrue) {
        ++s.BluffsCaught;
      } else {
        return;
      }
      break;
    case TableEvent::Kind::GameEnd:
      ++s.RoundsPlayed;
      if (e.seat == 0) {
        ++s.RoundsWon;
        // The run grows before the comparison: with a run of 2 and a record of 2, both become 3.
        s.LongestWinRun = std::max(s.LongestWinRun, ++s.CurrentWinRun);
      } else {
        s.CurrentWinRun = 0;
      }
      break;
    case TableEvent::Kind::MatchEnd:
      ++s.MatchesPlayed;
      if (e.humanWon) ++s.MatchesWon;
      break;
    default:
      return;
  }
  // Stored when a round or a match ends: a save opens the encrypted file,
  // too slow for every check.
  if (e.kind == TableEvent::Kind::GameEnd || e.kind == TableEvent::Kind::MatchEnd) Save();
  else AChanged();
}

void StatsKeeper::Reset() {
  Stats = MyStats{};
  Save();
}

void StatsKeeper::Save() {
  nlohmann::json document = Stats;
  DbManager::SaveSideRecord(TableName, document);
  // Save announces the change itself, so Count does so only when it does not save.
  AChanged();
}

// Unlike Reset this leaves the stored record alone, and it drops the subscribers.
void StatsKeeper::ResetAll() {
  Stats = MyStats{};
  AChanged.Clear();
}

#include "profile/Statistics.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hubs/DbManager.h"
#include "hubs/GAction.h"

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
  record = MyStats{};
  for (auto [name, field] : kFields) {
    auto it = document.find(name);
    if (it != document.end() && it->is_number_integer()) record.*field = std::max(0, it->get<int>());
  }
}

void StatsKeeper::Awake() {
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
  AChanged();
}

void StatsKeeper::ResetAll() {
  Stats = MyStats{};
  AChanged.Clear();
}

/*
 * Collects table events into one shared list and turns them into text on request. Awake subscribes
 * Record to the table event, Record stores the event and raises AChanged, and Lines builds the
 * strings from the stored events through LinesOf. Because events and not strings are stored, a
 * saved round can put them back and get the same lines.
 */
#include "table/RoundHistory.h"

#include "hubs/TextFormat.h"
#include "hubs/TextKeys.h"
#include "hubs/DbManager.h"
#include "hubs/GAction.h"

namespace {
std::string SeatName(int seat) {
  if (seat < 0 || seat > 2) return "?";
  return DbManager::MyDb.PlayerName[static_cast<size_t>(seat)];
}
std::string RankName(int rank) {
  if (rank < 0 || rank > 12) return "?";
  return GMethod::YyText(TextKeys::RankNames[static_cast<size_t>(rank)]);
}
}  // namespace

void RoundHistory::Awake() {
  Events.clear();
  _token = GAction::ATableEvent.Add([](const TableEvent& e) { Record(e); });
}

void RoundHistory::OnDestroy() { GAction::ATableEvent.Remove(_token); }

void RoundHistory::Record(const TableEvent& e) {
  // The end of a match adds no entry and does not refresh the panel.
  if (e.kind == TableEvent::Kind::MatchEnd) return;
  // The deal itself is not stored, but AChanged still follows, so listeners see the emptied list.
  if (e.kind == TableEvent::Kind::Deal) Events.clear();
  else Events.push_back(e);
  AChanged();
}

std::string RoundHistory::ShortCardName(int id8) {
  static const char* const ranks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char* const suits[4] = {"♠", "♥", "♣", "♦"};
  // The low four bits are the rank and the next two the suit: 0x16 has rank 6 and suit 1, "7♥".
  // The mask keeps the suit within its table; ranks 13 to 15 give "?".
  const int rank = id8 & 0xF, suit = (id8 >> 4) & 0x3;
  return std::string(rank < 13 ? ranks[rank] : "?") + suits[suit];
}

std::vector<std::string> RoundHistory::LinesOf(const TableEvent& e) {
  using GMethod::YyText;
  switch (e.kind) {
    case TableEvent::Kind::Play:
      return {YyText(e.count == 1 ? TextKeys::HistoryPlayOne : TextKeys::HistoryPlayMany,
                     {{"name", SeatName(e.seat)}, {"count", std::to_string(e.count)}, {"rank", RankName(e.rank)}})};
    case TableEvent::Kind::Check: {
      std::string cards;
      for (int c : e.cards) cards += (cards.empty() ? "" : " ") + ShortCardName(c);
      return {YyText(e.playTrue ? TextKeys::HistoryCheckTrue : TextKeys::HistoryCheckBluff,
                     {{"checker", SeatName(e.seat)}, {"checked", SeatName(e.otherSeat)},
                      {"taker", SeatName(e.taker)}, {"count", std::to_string(e.count)}}) +
              "\n" + YyText(TextKeys::HistoryShown, {{"cards", cards}})};
    }
    case TableEvent::Kind::Discard: {
      std::vector<std::string> lines;
      // For a discard, cards holds rank keys, not card ids, so one event can give several lines.
      for (int rank : e.cards)
        lines.push_back(YyText(TextKeys::HistoryDiscard, {{"name", SeatName(e.seat)}, {"rank", RankName(rank)}}));
      return lines;
    }
    case TableEvent::Kind::GameEnd:
      return {YyText(TextKeys::HistoryRoundWon, {{"name", SeatName(e.seat)}})};
    default:
      return {};
  }
}

std::vector<std::string> RoundHistory::Lines() {
  std::vector<std::string> lines;
  for (const TableEvent& e : Events)
    for (std::string& line : LinesOf(e)) lines.push_back(std::move(line));
  return lines;
}

void RoundHistory::ResetAll() {
  Events.clear();
  // Drops the listeners too, so none outlives the reset.
  AChanged.Clear();
}

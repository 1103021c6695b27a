/*
 * Builds table events, partly from the shared state in GVar, and passes them to
 * GAction::ATableEvent. A play or a check reads the latest statement (rank, then card count) and
 * the top of the pile, so both must be up to date before the call.
 */
#include "hubs/TableEvent.h"

#include <algorithm>
#include <cstddef>

#include "hubs/GAction.h"
#include "hubs/GVar.h"

namespace GMethod {

namespace {
// Copies the last `count` entries in pile order. The count is clamped: -1 gives none, and 3 on a
// pile of 2 gives both.
std::vector<int> TopOfPile(int count) {
  const auto& pile = GVar::AllOutCardsList;
  const size_t n = std::min(pile.size(), static_cast<size_t>(count < 0 ? 0 : count));
  return {pile.end() - static_cast<std::ptrdiff_t>(n), pile.end()};
}
}  // namespace

void RaiseDeal() { GAction::ATableEvent(TableEvent{}); }

void RaisePlay(int seat) {
  TableEvent e;
  e.kind = TableEvent::Kind::Play;
  e.seat = seat;
  e.rank = GVar::PreviousPlayerStatementCards[0];
  e.count = GVar::PreviousPlayerStatementCards[1];
  e.cards = TopOfPile(e.count);
  GAction::ATableEvent(e);
}

void RaiseCheck(int checker, int checked, bool playTrue, int taker) {
  TableEvent e;
  e.kind = TableEvent::Kind::Check;
  e.seat = checker;
  e.otherSeat = checked;
  e.rank = GVar::PreviousPlayerStatementCards[0];
  // The whole pile, unlike `cards`: with 9 cards down and a statement of 2, count is 9 and cards
  // holds 2.
  e.count = static_cast<int>(GVar::AllOutCardsList.size());
  e.cards = TopOfPile(GVar::PreviousPlayerStatementCards[1]);
  e.playTrue = playTrue;
  e.taker = taker;
  GAction::ATableEvent(e);
}

void RaiseDiscard(int seat, const std::vector<int>& ranks) {
  TableEvent e;
  e.kind = TableEvent::Kind::Discard;
  e.seat = seat;
  e.count = static_cast<int>(ranks.size());
  e.cards = ranks;
  GAction::ATableEvent(e);
}

void EndGame(int winner) {
  if (GVar::IsEnd) return;
  // Set before the event goes out, so a handler that calls EndGame again returns at once.
  GVar::IsEnd = true;
  GVar::TableChanges.Bump();
  TableEvent e;
  e.kind = TableEvent::Kind::GameEnd;
  e.seat = winner;
  GAction::ATableEvent(e);
  GAction::AShowEndPanel(true);
}

void RaiseMatchEnd(bool humanWon) {
  TableEvent e;
  e.kind = TableEvent::Kind::MatchEnd;
  e.humanWon = humanWon;
  GAction::ATableEvent(e);
}

}  // namespace GMethod

/*
 * Turns each table event into a caption: a text key, the seats it names and the plain values it
 * fills in. Writer carries one flag from event to event, telling whether a statement stands, so
 * events must come in the order of play. A play sets the flag; a deal, a check or the end of a
 * game clears it.
 */
#include <array>
#include <utility>

#include "hubs/TextKeys.h"
#include "table/TableCaption.h"

namespace Captions {

// Ranks count from 0: 0 gives "A", 9 gives "10", 12 gives "K".
std::string RankSymbol(int rank) {
  static const char* const symbols[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return rank >= 0 && rank < 13 ? symbols[rank] : "?";
}

std::optional<TableCaption> Writer::Caption(const TableEvent& e, const std::array<int, 3>& scores) {
  using Kind = TableEvent::Kind;
  switch (e.kind) {
    case Kind::Deal:
      statementStands_ = false;
      return std::nullopt;
    case Kind::Play: {
      // Read before the flag is set: the first play after a deal or a check is a lead, the next a
      // follow.
      const bool lead = !statementStands_;
      statementStands_ = true;
      return TableCaption{lead ? TextKeys::LeadCaption : TextKeys::FollowCaption,
                          {{{"name", e.seat}}},
                          {{{"count", std::to_string(e.count)}, {"rank", RankSymbol(e.rank)}}}};
    }
    case Kind::Check:
      statementStands_ = false;
      return TableCaption{e.playTrue ? TextKeys::CheckTrueCaption : TextKeys::CheckBluffCaption,
                          {{{"checker", e.seat}, {"checked", e.otherSeat}, {"taker", e.taker}}},
                          {{{"count", std::to_string(e.count)}}}};
    case Kind::Discard: {
      std::string ranks;
      // Ranks 0 and 9 become "A, 10", with no comma before the first.
      for (int rank : e.cards) ranks += (ranks.empty() ? "" : ", ") + RankSymbol(rank);
      return TableCaption{TextKeys::DiscardCaption, {{{"name", e.seat}}}, {{{"ranks", std::move(ranks)}}}};
    }
    case Kind::GameEnd:
      statementStands_ = false;
      return TableCaption{TextKeys::RoundWonCaption, {{{"name", e.seat}}}, {}};
    // Scores are indexed by seat, and seat 1 takes a tie between the computer seats.
    case Kind::MatchEnd: {
      // The human wins the match unless their own score is gone; otherwise
      // the seat with the higher score has won it.
      const int winner = e.humanWon ? 0 : (scores[1] >= scores[2] ? 1 : 2);
      return TableCaption{TextKeys::MatchWonCaption, {{{"name", winner}}}, {}};
    }
  }
  return std::nullopt;
}

}  // namespace Captions

#pragma once
// What happened at the table, raised once through `GAction::ATableEvent` for
// everything that follows the game without taking part in it (the round's
// history, the statistics, captions).
//
//   Kind      seat           otherSeat      rank           count            cards
//   Deal      -1             -1             -1             0                -
//   Play      who laid       -              declared rank  cards laid       the cards laid (known only to
//                                                                           their owner until a check)
//   Check     the checker    the seat       declared rank  cards the taker  the revealed cards
//                            checked                       takes (the pile)
//   Discard   whose hand     -              -              ranks thrown     the rank keys thrown away
//   GameEnd   the winner     -              -              0                -
//   MatchEnd  -1             -              -              0                -   (humanWon says how)
//
// A check is raised as its group turns over, before the pile moves: `taker`
// and `count` are already decided then.
#include <vector>

struct TableEvent {
  enum class Kind { Deal, Play, Check, Discard, GameEnd, MatchEnd };
  Kind kind = Kind::Deal;
  int seat = -1;
  int otherSeat = -1;
  int rank = -1;
  int count = 0;
  std::vector<int> cards;
  bool playTrue = false;
  int taker = -1;
  bool humanWon = false;
};

namespace GMethod {

void RaiseDeal();
// The latest play of `seat`: the statement and the top of the pile.
void RaisePlay(int seat);
// A check of the latest play, before the pile moves.
void RaiseCheck(int checker, int checked, bool playTrue, int taker);
void RaiseDiscard(int seat, const std::vector<int>& ranks);
// Ends the game once: sets the end flag, tells the listeners, opens the end
// panel.
void EndGame(int winner);
void RaiseMatchEnd(bool humanWon);

}  // namespace GMethod

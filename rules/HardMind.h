#pragma once
// The Hard computer seat. It decides from what a careful player at the table
// can know: its own hand, the statement, how many cards each seat holds and
// what TableKnowledge has gathered in the open. It never reads a face-down
// card. It keeps the table's rules (a seat that has laid its last cards is
// checked) and shares no decision code with the Normal seat's tables.
//
// | Situation                                      | Choice                                  |
// |------------------------------------------------|-----------------------------------------|
// | the seat before has laid its last cards        | check                                   |
// | the latest group cannot hold what it claims    | check                                   |
// | every card of this seat is of the rank         | follow with all of them                 |
// | one card left, not of the rank                 | check                                   |
// | holds the rank                                 | follow true with all of it; check only  |
// |                                                | a play that is very likely false over a |
// |                                                | big pile                                |
// | holds none of the rank                         | check when the play is likely false,    |
// |                                                | the next seat would see through a       |
// |                                                | bluff, or no card is spare; else follow |
// |                                                | false with one or two single cards      |
// | lead: one rank left                            | lay it all                              |
// | lead: the next seat holds one card             | true: the group it can least follow     |
// | lead: single cards and the next seat holds     | bluff one or two single cards as the    |
// | more than two cards                            | rank held most that the next seat can't |
// |                                                | disprove (three leads in four)          |
// | lead: otherwise                                | true: the largest group                 |
#include <array>
#include <vector>

#include "rules/TableKnowledge.h"

struct HardView {
  int self = 1;
  std::vector<int> hand;
  std::array<int, 3> handSizes{};
  int declared = -1;  // -1: no statement stands
  int count = 0;      // cards in the latest play
  int pileSize = 0;
};

struct HardChoice {
  enum Action { Check = 0, Follow = 1, Lead = 2 };
  int action = Lead;
  std::vector<int> cards;  // the cards to lay, in order
  int declared = -1;       // the rank a lead declares
  bool truthful = true;
};

HardChoice HardDecide(const TableKnowledge& known, const HardView& view);

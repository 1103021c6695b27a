#pragma once
// Cards.
//
// Card id: suit (0..3) in the high nibble, rank key (0..12) in the low one:
// id = suit * 16 + rank. The 52 ids are 0x00..0x0C, 0x10..0x1C, 0x20..0x2C,
// 0x30..0x3C. Rank key 0 is the ace, 10 the jack, 11 the queen, 12 the king;
// log lines show a rank as rank key + 1. Suits: 0 spades, 1 hearts,
// 2 clubs, 3 diamonds.
// Card name: the id as two upper-case hex digits, "00".."3C": the key of the
// face textures ("p0/" + name) and the name of a laid card's widget.
// Hand order: ascending by rank key, then by suit.
// Seats: 0 the human, 1 and 2 the computer seats; turn order 0 -> 1 -> 2 -> 0.
#include <string>
#include <vector>

namespace GMethod {

inline int Get4Id(int id8) { return id8 & 0xF; }
// The seat after (whichPlayer = +1) or before (-1) `comid`.
int GetPlayerId(int comid, int whichPlayer);

}  // namespace GMethod

// "X2": two upper-case hexadecimal digits.
std::string CardName(int id8);
// Parses "05 15 27" into card ids; tests read better with names.
std::vector<int> Cards(const std::string& names);

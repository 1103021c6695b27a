#pragma once
// The four suit symbols as paths in a unit box centred on the origin
// (x and y from -0.5 to 0.5, y down, the point of a heart at the bottom).
// Suit: 0 spades, 1 hearts, 2 clubs, 3 diamonds.
#include "assets/generate/Raster.h"

namespace art {

Path SuitPath(int suit);
// Clubs are three overlapping lobes: fill their path as a union.
inline bool SuitNeedsUnion(int suit) { return suit == 2; }
// The symbol `size` pixels high centred on `centre`; `upsideDown` turns it
// half round, as the pips of a card's lower half are.
Mask SuitMask(int suit, Pt centre, float size, bool upsideDown = false);

}  // namespace art

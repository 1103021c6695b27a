#pragma once
// The hand model of a seat: GVar::ComCardsDic[seat], its cards grouped by rank
// key, keys in the order each rank first occurs in the hand list, each group
// in hand-list order. Every decision of a computer seat reads it as rebuilt at
// the start of that seat's turn, and breaks ties by its key order.
//
// All randomness of the computer seats passes through Possibility, GetRan and
// Count955: one draw of engine::Random each, so a scripted source can put any
// decision on the table.
#include <vector>

#include "hubs/Cards.h"
#include "hubs/GVar.h"

namespace GMethod {

// Rebuilds the seat's hand model from its hand list.
void GetCardsTypeCount(int comid);
// The only card of every rank held once, in model order.
std::vector<int> GetSingleCard8Count(int comid);
// Card `order` of the seat's group of rank `dickey`.
int Get8IdFromDic(int dickey, int order, int comid);
// Cards of rank `rank` in the seat's model; 0 when it holds none.
int GroupSize(int comid, int rank);

// True for `bfb` of the 100 draws 0..99 (the draws below `bfb`).
bool Possibility(int bfb);
// Uniform 0..max-1.
int GetRan(int max);
// 1 for the draws 0..94, 2 for 95..99.
int Count955();

}  // namespace GMethod

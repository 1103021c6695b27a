#pragma once
// A computer seat's follow under the standing statement (declared rank d):
// true (cards of d) or false (other cards), and how many. The declared rank
// never changes; only the count of the latest play does.
//
// Every card of the seat is of rank d: lay them all, truthfully. Otherwise,
// by n, the cards of d held (s: the seat's single cards), draws in the order
// written:
//
// | n | Follow                                                                         |
// |---|--------------------------------------------------------------------------------|
// | 0 | false                                                                          |
// | 1 | true (1) if that card is the only single card; else Possibility(50): true (1)  |
// |   | or false                                                                       |
// | 2 | s = 0: true (Count955); else Possibility(85): true (Count955) or false         |
// | 3 | true (Count955)                                                                |
//
// A false follow lays Follow1Or2(s) cards: 1 when s = 1, else Possibility(95)
// ? 1 : 2.
//
// Which cards (PickCards): a true follow takes the first cards of d in hand
// order. A false follow takes the single cards not of d in model order; when
// they are too few it tops up with the seat's other cards not of d, in model
// order, and only a seat with nothing else lays fewer. The count handed to the
// driver is always one the hand can meet, so the group laid, the pile and
// the statement's count agree. The rows above never send a seat with no card
// outside d into a false follow (it holds only d, or nothing); should one
// come, it follows truthfully with its cards of d, and with no card at all it
// lays nothing and Follow returns false (the driver then checks).
#include <functional>
#include <vector>

class FollowCards {
 public:
  using FollowCallback = std::function<void(bool followTf, int followCount)>;

  explicit FollowCards(int id) : _comid(id) {}

  // Calls `callBack` once with a count the hand can meet, then sets
  // GVar::NextPalyerId to the seat after this one. Returns false, calling
  // nothing, when the seat has no card to lay.
  bool Follow(const FollowCallback& callBack);
  int Follow1Or2(int singlecardcount);

  // The cards a follow of `followCount` lays, in the order laid; never a card
  // of `declared` in a false follow.
  static std::vector<int> PickCards(int comid, int declared, bool followTf, int followCount);

 private:
  bool FollowFalse(const FollowCallback& callBack, int singles, int held);

  int _comid;
};

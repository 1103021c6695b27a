#pragma once
// A computer seat's lead: which of its cards to lay face down and which rank
// to declare. The seat only ever declares a rank it holds.
//
// One rank left: lay the whole group, truthfully, without a draw. Otherwise
// the first row that applies:
//
// | Hand                  | True play (chance)                   | False play: cards laid           | Declared when false         |
// |-----------------------|--------------------------------------|----------------------------------|-----------------------------|
// | next seat has 1 card  | always: the largest group (ties:     | never                            |                             |
// |                       | first in model order), no draw       |                                  |                             |
// | no single card        | 50: 1 of a pair, Count955 of a       | first Count955 of the drawn      | first rank in the hand      |
// |                       | triple, of the drawn card's rank     | card's rank                      | other than the laid one     |
// | only single cards     | 20: the drawn card                   | first card (hand of 2), else     | the card right after the    |
// |                       |                                      | first Count955 of the hand       | laid ones                   |
// | singles and groups    | 35: 1 of a pair, Count955 of a       | the single card, or the first    | first rank held 2-3 times   |
// |                       | triple, of the first rank held 2-3x  | Count955 single cards            |                             |
//
// Draws in order: the percent test; then for a true play without singles
// GetRan and (triple) Count955; for a false play without singles Count955
// then GetRan; for only singles GetRan (true) or Count955 (false, drawn
// even for a hand of two); with both, Count955 for a triple or two singles.
#include <functional>
#include <vector>

class PlayCards {
 public:
  using ChuPaiCallback = std::function<void(const std::vector<int>&)>;

  explicit PlayCards(int id) : _comid(id) {}

  // Sets GVar::NextPalyerId, the statement and its display, then hands the
  // chosen cards to `chuPai`. A seat with no card has nothing to lead: it
  // returns false and calls nothing.
  bool Play(const ChuPaiCallback& chuPai);

 private:
  std::vector<int> NextPlayerHaveOneCard();
  std::vector<int> NoSingleCard();
  std::vector<int> OnlySingleCard();
  std::vector<int> HaveSingleCard();
  const std::vector<int>& NextPalyerHaveCards() const;
  int GetRanCard8FromList(int comid);
  void SetStatementCard(int key4, int count);

  // Rank of the first card of the hand whose group holds more than one card.
  int FirstRankHeldTwice() const;
  const std::vector<int>& Hand() const;

  int _comid;
};

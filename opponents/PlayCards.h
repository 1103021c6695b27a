#pragma once
// A computer seat's lead: which of its cards to lay face down and which rank
// to declare. The seat only ever declares a rank it holds.
//
// One rank left: lay the whole group, truthfully.
// Otherwise the first row that applies (next seat holding more than one card
// for the last three):
//
// | Hand                   | Draws, in order                    | True play                              | False play                                   | Declared when false            |
// |------------------------|------------------------------------|----------------------------------------|----------------------------------------------|--------------------------------|
// | next seat has 1 card   | none                               | the largest group (ties: first)        | never                                        |                                |
// | no single card         | Possibility(50); true: GetRan,     | 1 of a pair; Count955 of a triple      | first Count955 cards of the drawn card's     | first rank in the hand other   |
// |                        | [Count955]; false: Count955, GetRan| (rank of the drawn card)               | rank                                         | than the laid one              |
// | only single cards      | Possibility(20); true: GetRan;     | the drawn card                         | first card (hand of 2), else first Count955  | the card right after the laid  |
// |                        | false: Count955                    |                                        | cards of the hand                            | ones                           |
// | singles and groups     | Possibility(35); [Count955]        | from the first rank held 2-3 times:    | the single card, or the first Count955       | first rank held 2-3 times      |
// |                        |                                    | 1 of a pair, Count955 of a triple      | single cards                                 |                                |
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

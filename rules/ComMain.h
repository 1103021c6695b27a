#pragma once
// A computer seat's choice at the start of its turn, from the statement
// (declared rank d, count c of the latest play), its own hand model and the
// hand sizes of its two neighbours.
//
// | Code | Action | When                                                         |
// |------|--------|--------------------------------------------------------------|
// | 2    | lead   | no statement stands (d < 0)                                  |
// | 0    | check  | the seat before holds no card; or this seat holds one card,  |
// |      |        | not of d; or the seat after holds one card and this seat     |
// |      |        | holds none of d                                              |
// | 1    | follow | every card of this seat is of d                              |
// | 1/0  | either | one Possibility(p) draw, p the chance to follow:             |
//
// | c \ n (cards of d held) | 0                            | 1   | 2     | 3     |
// |-------------------------|------------------------------|-----|-------|-------|
// | 1                       | s = 0: check; else 75        | 50  | 85    | 40    |
// | 2                       | s = 0: 10; else 75           | 50  | 50    | 10    |
// | 3                       | s = 0: 10; else 20           | 35  | check | check |
//
// s: the seat's single cards.
class ComMain {
 public:
  // Rebuilds the seat's hand model.
  explicit ComMain(int id);

  int ComAction();

  int comid;

 private:
  bool MustCheck(int statementType) const;
  bool MustFollow(int statementType) const;
  bool FollowOrCheck(int sType, int sCount) const;
};

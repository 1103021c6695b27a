#pragma once
// A computer seat's check of the latest play, made by p, the seat before it.
//
// | Latest play | Sound   | Takes the pile | Discard run for | Then                               | Leads next |
// |-------------|---------|----------------|-----------------|------------------------------------|------------|
// | false       | Wrong   | p              | p               | the human's hand redrawn if p = 0  | this seat  |
// | true        | Correct | this seat      | this seat       | p wins if it now holds no card     | p          |
//
// Either way the latest group is revealed first (flipped, or only un-darkened
// when p is the human, whose faces already show), the reveal lasts 2000 ms,
// and the statement and the table are cleared at the end. The driver hands
// the turn on afterwards.
#include "platform/async/Task.h"

class CheckCards {
 public:
  explicit CheckCards(int id) : _comid(id) {}

  // Completes when the pile has flown, the discard is over and the table is
  // cleared.
  engine::Task<> Check();
  static void StatementCardsClear();

 private:
  int _comid;
};

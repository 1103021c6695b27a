#pragma once
// A Hard computer seat's memory of the table and its choice each turn. It
// listens to what happens in the open from the first deal on, whatever level
// the seat plays at, so a level chosen mid-game plays with a full memory.
#include "rules/HardMind.h"
#include "rules/TableKnowledge.h"
#include "platform/engine/Delegate.h"

struct TableEvent;

class HardPlay {
 public:
  explicit HardPlay(int comid);
  ~HardPlay();
  HardPlay(const HardPlay&) = delete;
  HardPlay& operator=(const HardPlay&) = delete;

  // The choice for this turn, from the seat's hand and the open table.
  HardChoice Decide();
  const TableKnowledge& Knowledge() const { return _known; }
  TableKnowledge& Knowledge() { return _known; }
  void OnTableEvent(const TableEvent& event);

 private:
  int _comid;
  TableKnowledge _known;
  engine::Event<const TableEvent&>::Token _token = 0;
};

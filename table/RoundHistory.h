#pragma once
// The round's history: what a player at the table saw since the deal, in
// order. A play shows who laid how many cards as which rank; the cards of a
// play are shown only when a check turned them over; a discard names the
// rank thrown away. The lines are written in the current language each time
// they are read, so a change of language rewrites the whole history.
#include <string>
#include <vector>

#include "hubs/HubReset.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "hubs/TableEvent.h"

class RoundHistory : public engine::ComponentOf<RoundHistory> {
 public:
  // The events of the current round, a deal starting a new one.
  static inline std::vector<TableEvent> Events;
  // After every new entry: the panel refreshes.
  static inline engine::Event<> AChanged;

  void Awake() override;
  void OnDestroy() override;

  static void Record(const TableEvent& e);
  // One line per entry; a check's gives its outcome, then on a second line
  // the cards it turned over.
  static std::vector<std::string> Lines();
  static std::vector<std::string> LinesOf(const TableEvent& e);
  // "7♥": the rank and suit of a card.
  static std::string ShortCardName(int id8);
  static void ResetAll();
  static inline const hubs::HubReset kReset{&ResetAll};

 private:
  unsigned long long _token = 0;
};

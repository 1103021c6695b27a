#pragma once
// Captions: one line that tells the player what just happened at the table
// (a lead or follow, a check and its outcome, a discard, the end of a round
// or a match), made from the table's events. The caption line shows them in
// the current language with the seats' names put into the text's
// placeholders, so every language orders them its own way.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hubs/TableEvent.h"

struct TableCaption {
  std::string key;                                           // language key with "{placeholders}"
  std::vector<std::pair<std::string, int>> seats;            // placeholder, seat shown by name
  std::vector<std::pair<std::string, std::string>> values;   // placeholder, number or rank
};

namespace Captions {

// "A", "2" .. "10", "J", "Q", "K" for rank keys 0 .. 12.
std::string RankSymbol(int rank);

// Follows the events of a game: a play is a lead when no statement stands,
// that is after the deal, a check or the end of a game.
class Writer {
 public:
  // The caption of `e`; none for the deal.
  std::optional<TableCaption> Caption(const TableEvent& e, const std::array<int, 3>& scores);

 private:
  bool statementStands_ = false;
};

}  // namespace Captions

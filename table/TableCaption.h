#pragma once
// Captions: one line that tells the player what just happened at the table
// (a lead or follow, a check and its outcome, a discard, the end of a round
// or a match), made from the table's events. The caption line shows them in
// the current language with the seats' names put into the text's
// placeholders, so every language orders them its own way.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "hubs/TableEvent.h"

// Made for every play and check, so it holds no list of its own: the key and
// the placeholders' names are the game's constant texts, and a placeholder
// without a name is not used.
struct TableCaption {
  std::string_view key;                                       // language key with "{placeholders}"
  std::array<std::pair<std::string_view, int>, 3> seats;      // placeholder, seat shown by name
  std::array<std::pair<std::string_view, std::string>, 2> values;  // placeholder, number or rank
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

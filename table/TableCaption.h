#pragma once
// Captions: one line that tells the player what just happened at the table
// (a lead or follow, a check and its outcome, a discard, the end of a round
// or a match). The table raises them through GAction::AShowCaption; the
// caption line shows them in the current language with the seats' names put
// into the text's placeholders, so every language orders them its own way.
#include <string>
#include <utility>
#include <vector>

struct TableCaption {
  std::string key;                                           // language key with "{placeholders}"
  std::vector<std::pair<std::string, int>> seats;            // placeholder, seat shown by name
  std::vector<std::pair<std::string, std::string>> values;   // placeholder, number or rank
};

namespace Captions {

// "A", "2" .. "10", "J", "Q", "K" for rank keys 0 .. 12.
std::string RankSymbol(int rank);

void Play(int seat, bool lead, int count, int rank);
// `taker` gets `count` cards: the checked seat on a bluff, the checker on a true play.
void Check(int checker, int checked, bool playTrue, int count);
void Discard(int seat, const std::vector<int>& ranks);
void RoundWon(int seat);
void MatchWon(int seat);

}  // namespace Captions

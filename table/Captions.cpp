#include "language/TextKeys.h"
#include "table/GAction.h"
#include "table/TableCaption.h"

namespace Captions {

std::string RankSymbol(int rank) {
  static const char* const symbols[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return rank >= 0 && rank < 13 ? symbols[rank] : "?";
}

void Play(int seat, bool lead, int count, int rank) {
  GAction::AShowCaption({lead ? TextKeys::LeadCaption : TextKeys::FollowCaption,
                         {{"name", seat}},
                         {{"count", std::to_string(count)}, {"rank", RankSymbol(rank)}}});
}

void Check(int checker, int checked, bool playTrue, int count) {
  GAction::AShowCaption({playTrue ? TextKeys::CheckTrueCaption : TextKeys::CheckBluffCaption,
                         {{"checker", checker}, {"checked", checked}, {"taker", playTrue ? checker : checked}},
                         {{"count", std::to_string(count)}}});
}

void Discard(int seat, const std::vector<int>& ranks) {
  std::string symbols;
  for (int rank : ranks) symbols += (symbols.empty() ? "" : ", ") + RankSymbol(rank);
  GAction::AShowCaption({TextKeys::DiscardCaption, {{"name", seat}}, {{"ranks", symbols}}});
}

void RoundWon(int seat) { GAction::AShowCaption({TextKeys::RoundWonCaption, {{"name", seat}}, {}}); }

void MatchWon(int seat) { GAction::AShowCaption({TextKeys::MatchWonCaption, {{"name", seat}}, {}}); }

}  // namespace Captions

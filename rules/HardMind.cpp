#include "rules/HardMind.h"

#include <algorithm>

#include "hubs/Cards.h"
#include "rules/HandModel.h"

namespace {

struct Groups {
  // Ranks in the order they first occur in the hand, with their cards.
  std::vector<int> ranks;
  std::array<std::vector<int>, 13> cards;
  explicit Groups(const std::vector<int>& hand) {
    for (int id : hand) {
      const int rank = GMethod::Get4Id(id);
      if (cards[static_cast<size_t>(rank)].empty()) ranks.push_back(rank);
      cards[static_cast<size_t>(rank)].push_back(id);
    }
  }
  const std::vector<int>& Of(int rank) const { return cards[static_cast<size_t>(rank)]; }
  std::vector<int> Singles(int except) const {
    std::vector<int> out;
    for (int rank : ranks)
      if (rank != except && Of(rank).size() == 1) out.push_back(Of(rank)[0]);
    return out;
  }
  int Largest() const {
    int best = ranks.front();
    for (int rank : ranks)
      if (Of(rank).size() > Of(best).size()) best = rank;
    return best;
  }
};

std::vector<int> Take(const std::vector<int>& cards, size_t n) {
  return {cards.begin(), cards.begin() + static_cast<long>(std::min(n, cards.size()))};
}

// The chance that the latest play was true, from how many cards of its rank
// the seat could have held and how many it likely did.
double ChanceTrue(const TableKnowledge& known, int rank, int count) {
  if (known.LatestCouldHold(rank) < count) return 0;
  const double expected = known.LatestExpected(rank);
  return std::clamp(0.75 * expected / count, 0.05, 0.9);
}

// Would the next seat know a claim of `count` more cards of `rank` cannot be
// true? It sees its own cards of the rank and every claim made under it.
bool NextSeesThrough(const TableKnowledge& known, int next, int rank, int count) {
  return known.IsThrown(rank) || known.SurelyHolds(next, rank) + known.Claimed() + count > 4;
}

HardChoice Checks() { return {HardChoice::Check, {}, -1, true}; }

HardChoice Lead(const TableKnowledge& known, const HardView& view, const Groups& groups) {
  const int next = GMethod::GetPlayerId(view.self, 1);
  auto trueLead = [&](int rank) { return HardChoice{HardChoice::Lead, Take(groups.Of(rank), 3), rank, true}; };
  if (groups.ranks.size() == 1) return trueLead(groups.ranks.front());
  if (view.handSizes[static_cast<size_t>(next)] == 1) {
    int best = groups.ranks.front();
    for (int rank : groups.ranks) {
      const int followable = known.MayHold(next, rank), bestFollowable = known.MayHold(next, best);
      if (followable < bestFollowable || (followable == bestFollowable && groups.Of(rank).size() > groups.Of(best).size()))
        best = rank;
    }
    return trueLead(best);
  }
  const std::vector<int> singles = groups.Singles(-1);
  if (!singles.empty() && view.handSizes[static_cast<size_t>(next)] > 2 && GMethod::Possibility(75)) {
    const size_t laid = singles.size() >= 3 && view.hand.size() > 3 ? 2 : 1;
    const std::vector<int> cards = Take(singles, laid);
    // The rank held most whose cards are not all laid, that the next seat
    // cannot disprove.
    int declared = -1;
    for (int rank : groups.ranks) {
      if (groups.Of(rank).size() == 1 && std::find(cards.begin(), cards.end(), groups.Of(rank)[0]) != cards.end()) continue;
      if (NextSeesThrough(known, next, rank, static_cast<int>(laid))) continue;
      if (declared < 0 || groups.Of(rank).size() > groups.Of(declared).size()) declared = rank;
    }
    if (declared >= 0) return {HardChoice::Lead, cards, declared, false};
  }
  return trueLead(groups.Largest());
}

}  // namespace

HardChoice HardDecide(const TableKnowledge& known, const HardView& view) {
  if (view.hand.empty()) return view.declared >= 0 ? Checks() : HardChoice{HardChoice::Lead, {}, -1, true};
  const Groups groups(view.hand);
  if (view.declared < 0) return Lead(known, view, groups);

  const int d = view.declared;
  const int previous = GMethod::GetPlayerId(view.self, -1);
  const int next = GMethod::GetPlayerId(view.self, 1);
  if (view.handSizes[static_cast<size_t>(previous)] == 0) return Checks();
  const double chanceTrue = ChanceTrue(known, d, view.count);
  if (chanceTrue <= 0) return Checks();
  const std::vector<int>& mine = groups.Of(d);
  if (mine.size() == view.hand.size()) return {HardChoice::Follow, mine, d, true};
  if (view.hand.size() == 1) return Checks();
  if (!mine.empty()) {
    if (chanceTrue < 0.25 && view.pileSize >= 6) return Checks();
    return {HardChoice::Follow, Take(mine, 3), d, true};
  }
  // Holding none of the rank: check it, or bluff along.
  const std::vector<int> singles = groups.Singles(d);
  if (singles.empty() || chanceTrue < 0.6) return Checks();
  const size_t laid = singles.size() >= 3 ? 2 : 1;
  if (NextSeesThrough(known, next, d, static_cast<int>(laid)) || view.handSizes[static_cast<size_t>(next)] <= 2)
    return Checks();
  return {HardChoice::Follow, Take(singles, laid), d, false};
}

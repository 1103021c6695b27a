/*
 * Groups a seat's hand by rank and answers questions about the groups, beside the random draws for
 * its decisions. The queries read the stored model and not the hand, so GetCardsTypeCount must run
 * after a hand changes and before they are used.
 */
#include "rules/HandModel.h"

#include "platform/engine/Random.h"

namespace GMethod {

void GetCardsTypeCount(int comid) {
  HandModel& model = GVar::ComCardsDic[static_cast<size_t>(comid)];
  // A model is rebuilt at every turn: the groups' storage is kept for the
  // next rebuild rather than freed and taken again.
  static std::vector<std::vector<int>> spare;
  for (auto& [rank, group] : model) {
    // clear() keeps the capacity, and the move saves it from model.Clear() below.
    group.clear();
    spare.push_back(std::move(group));
  }
  model.Clear();
  for (int id8 : GVar::PlayersCardsList[static_cast<size_t>(comid)]) {
    const int rank = Get4Id(id8);
    // A key is added only at its first card: ranks 7, 3, 7 give a group of two 7s, then one 3.
    if (std::vector<int>* group = model.Find(rank)) {
      group->push_back(id8);
      continue;
    }
    std::vector<int> group;
    if (!spare.empty()) {
      group = std::move(spare.back());
      spare.pop_back();
    }
    group.push_back(id8);
    model.Add(rank, std::move(group));
  }
}

std::vector<int> GetSingleCard8Count(int comid) {
  std::vector<int> singles;
  for (const auto& [rank, group] : GVar::ComCardsDic[static_cast<size_t>(comid)])
    if (group.size() == 1) singles.push_back(group[0]);
  return singles;
}

int Get8IdFromDic(int dickey, int order, int comid) {
  // The seat must hold this rank, as Find's result is used without a null test.
  return GVar::ComCardsDic[static_cast<size_t>(comid)].Find(dickey)->at(static_cast<size_t>(order));
}

int GroupSize(int comid, int rank) {
  const std::vector<int>* group = GVar::ComCardsDic[static_cast<size_t>(comid)].Find(rank);
  return group ? static_cast<int>(group->size()) : 0;
}

// A draw is spent even for 0, which is never true, and 100, which always is.
bool Possibility(int bfb) { return engine::Random::Range(100) <= bfb - 1; }

int GetRan(int max) { return engine::Random::Range(max); }

int Count955() { return engine::Random::Range(100) >= 95 ? 2 : 1; }

}  // namespace GMethod

/*
 * Splits a follow into two steps. Follow chooses between truth and bluff and hands the choice and
 * a count to the callback; PickCards turns these into cards. Both rely on the hand model, so the
 * hand and its model must stay unchanged between the two steps.
 */
#include "rules/FollowCards.h"

#include <algorithm>

#include "hubs/GVar.h"
#include "rules/HandModel.h"

bool FollowCards::Follow(const FollowCallback& callBack) {
  const int declared = GVar::PreviousPlayerStatementCards[0];
  const HandModel& model = GVar::ComCardsDic[static_cast<size_t>(_comid)];
  const int held = GMethod::GroupSize(_comid, declared);
  const std::vector<int> singles = GMethod::GetSingleCard8Count(_comid);
  const int s = static_cast<int>(singles.size());

  bool laid = true;
  if (model.Count() == 1 && held > 0) {
    callBack(true, std::min(held, 3));
  } else if (held == 0) {
    laid = FollowFalse(callBack, s, held);
  } else if (held == 1) {
    const std::vector<int> again = GMethod::GetSingleCard8Count(_comid);
    // The one declared card is itself a single, so a list of one must be that card; no draw is
    // made then.
    if (again.size() == 1 && GMethod::Get4Id(again[0]) == declared) callBack(true, 1);
    else if (GMethod::Possibility(50)) callBack(true, 1);
    else laid = FollowFalse(callBack, s, held);
  } else if (held == 2) {
    if (s == 0) {
      callBack(true, GMethod::Count955());
    } else if (GMethod::Possibility(85)) {
      callBack(true, GMethod::Count955());
    } else {
      laid = FollowFalse(callBack, s, held);
    }
  } else {
    callBack(true, GMethod::Count955());
  }
  if (!laid) return false;
  // Set after the callback, so a value written there during the call is replaced. When nothing was
  // laid it stays as it was.
  GVar::NextPalyerId = GMethod::GetPlayerId(_comid, 1);
  return true;
}

int FollowCards::Follow1Or2(int singlecardcount) {
  // No singles at all also takes the draw, so a bluff from larger groups can lay two.
  if (singlecardcount == 1) return 1;
  return GMethod::Possibility(95) ? 1 : 2;
}

bool FollowCards::FollowFalse(const FollowCallback& callBack, int singles, int held) {
  const int wanted = Follow1Or2(singles);
  // Caps the count at what PickCards can find: two wanted with one card outside the rank reports
  // 1.
  int others = 0;
  for (const auto& [rank, group] : GVar::ComCardsDic[static_cast<size_t>(_comid)])
    if (rank != GVar::PreviousPlayerStatementCards[0]) others += static_cast<int>(group.size());
  if (others > 0) {
    callBack(false, std::min(wanted, others));
  } else if (held > 0) {
    callBack(true, std::min(wanted, held));
  } else {
    return false;
  }
  return true;
}

std::vector<int> FollowCards::PickCards(int comid, int declared, bool followTf, int followCount) {
  std::vector<int> cards;
  // A negative count becomes 0 before the cast, which would make it huge.
  const size_t want = static_cast<size_t>(std::max(followCount, 0));
  if (followTf) {
    for (int id8 : GVar::PlayersCardsList[static_cast<size_t>(comid)]) {
      if (cards.size() == want) break;
      if (GMethod::Get4Id(id8) == declared) cards.push_back(id8);
    }
    return cards;
  }
  const HandModel& model = GVar::ComCardsDic[static_cast<size_t>(comid)];
  // Singles go first to keep groups whole. With 5 declared, ranks 5, 7, 7, 9 in hand and two
  // wanted, this pass takes the 9 and the next one a 7.
  for (const auto& [rank, group] : model) {
    if (cards.size() == want) return cards;
    if (rank != declared && group.size() == 1) cards.push_back(group[0]);
  }
  for (const auto& [rank, group] : model) {
    // Groups of one were taken above and must not be laid twice.
    if (rank == declared || group.size() == 1) continue;
    for (int id8 : group) {
      if (cards.size() == want) return cards;
      cards.push_back(id8);
    }
  }
  return cards;
}

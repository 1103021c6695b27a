/*
 * Decides a computer seat's turn by testing the cases in order: no statement, a forced check, a
 * forced follow, and last a chance that depends on the cards held. The first case that fits wins,
 * so no random draw is spent on a forced choice.
 */
#include "rules/ComMain.h"

#include "hubs/GVar.h"
#include "rules/HandModel.h"

namespace {

size_t HandSize(int seat) { return GVar::PlayersCardsList[static_cast<size_t>(seat)].size(); }

}  // namespace

// Ranks are read from the hand model and sizes from the hand lists, so the object is good only
// until the seat's hand changes.
ComMain::ComMain(int id) : comid(id) { GMethod::GetCardsTypeCount(comid); }

int ComMain::ComAction() {
  const int declared = GVar::PreviousPlayerStatementCards[0];
  if (declared < 0) return 2;
  // Comes before MustFollow: when the seat before has no card left, even a hand wholly of the
  // declared rank checks.
  if (MustCheck(declared)) return 0;
  if (MustFollow(declared)) return 1;
  return FollowOrCheck(declared, GVar::PreviousPlayerStatementCards[1]) ? 1 : 0;
}

bool ComMain::MustCheck(int statementType) const {
  if (HandSize(GMethod::GetPlayerId(comid, -1)) == 0) return true;
  const std::vector<int>& hand = GVar::PlayersCardsList[static_cast<size_t>(comid)];
  if (hand.size() == 1 && GMethod::Get4Id(hand[0]) != statementType) return true;
  return HandSize(GMethod::GetPlayerId(comid, 1)) == 1 && GMethod::GroupSize(comid, statementType) == 0;
}

bool ComMain::MustFollow(int statementType) const {
  const HandModel& model = GVar::ComCardsDic[static_cast<size_t>(comid)];
  return model.Count() == 1 && model.ContainsKey(statementType);
}

bool ComMain::FollowOrCheck(int sType, int sCount) const {
  const int n = GMethod::GroupSize(comid, sType);
  const bool noSingle = GMethod::GetSingleCard8Count(comid).empty();
  // The count of a play is 1 to 3; anything else reads as the nearest row.
  const int row = sCount <= 1 ? 1 : (sCount >= 3 ? 3 : 2);
  switch (row) {
    case 1:
      // With none of the rank held, following means bluffing; without a single card to give away
      // this returns without a draw.
      if (n == 0) return noSingle ? false : GMethod::Possibility(75);
      if (n == 1) return GMethod::Possibility(50);
      if (n == 2) return GMethod::Possibility(85);
      return GMethod::Possibility(40);
    case 2:
      if (n == 0) return GMethod::Possibility(noSingle ? 10 : 75);
      if (n == 1) return GMethod::Possibility(50);
      if (n == 2) return GMethod::Possibility(50);
      return GMethod::Possibility(10);
    default:
      if (n == 0) return GMethod::Possibility(noSingle ? 10 : 20);
      if (n == 1) return GMethod::Possibility(35);
      // Two held and three claimed make five, more than the four cards of a rank.
      return false;
  }
}

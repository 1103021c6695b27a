/*
 * Chooses and announces a computer seat's lead from the shared card lists and rank groups in GVar.
 * Play stores who follows, settles the hand that is down to one rank itself, and otherwise hands
 * over to one of four helpers. Each helper picks the cards and records the statement before
 * returning, so the statement already stands when the callback receives the cards. Hand order
 * matters throughout, because false leads and declared ranks are picked by position.
 */
#include "rules/PlayCards.h"

#include <string>

#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/engine/Log.h"
#include "rules/HandModel.h"

namespace {

// Copies the first n cards; n must lie between 0 and the size of the list.
std::vector<int> FirstOf(const std::vector<int>& cards, int n) {
  return {cards.begin(), cards.begin() + n};
}

void Log(const std::string& text) { engine::Log::Write(text); }

}  // namespace

const std::vector<int>& PlayCards::Hand() const { return GVar::PlayersCardsList[static_cast<size_t>(_comid)]; }

const std::vector<int>& PlayCards::NextPalyerHaveCards() const {
  return GVar::PlayersCardsList[static_cast<size_t>(GMethod::GetPlayerId(_comid, 1))];
}

// Takes one random draw, used as an index, so the hand must not be empty.
int PlayCards::GetRanCard8FromList(int comid) {
  const std::vector<int>& hand = GVar::PlayersCardsList[static_cast<size_t>(comid)];
  return hand[static_cast<size_t>(GMethod::GetRan(static_cast<int>(hand.size())))];
}

void PlayCards::SetStatementCard(int key4, int count) {
  GVar::PreviousPlayerStatementCards[0] = key4;
  GVar::PreviousPlayerStatementCards[1] = count;
  GVar::TableChanges.Bump();
  GAction::AStatementCardUiSet(key4, true);
}

// Returns -1 when no rank is held more than once; callers look the result up in the model, so they
// need a hand with a group.
int PlayCards::FirstRankHeldTwice() const {
  for (int id8 : Hand())
    if (GMethod::GroupSize(_comid, GMethod::Get4Id(id8)) > 1) return GMethod::Get4Id(id8);
  return -1;
}

bool PlayCards::Play(const ChuPaiCallback& chuPai) {
  GVar::NextPalyerId = GMethod::GetPlayerId(_comid, 1);
  const std::vector<int> singles = GMethod::GetSingleCard8Count(_comid);
  const HandModel& model = GVar::ComCardsDic[static_cast<size_t>(_comid)];
  if (model.Empty() || Hand().empty()) return false;

  if (model.Count() == 1) {
    const int rank = GMethod::Get4Id(Hand()[0]);
    // A copy, so the cards handed to the callback do not depend on the model staying unchanged.
    const std::vector<int> group = *model.Find(rank);
    SetStatementCard(rank, static_cast<int>(group.size()));
    Log("只剩一种牌了 必定全出真的=" + std::to_string(group.size()));
    chuPai(group);
    return true;
  }

  std::vector<int> cards;
  // At least two ranks remain here. The last branch therefore has both single cards and a group,
  // which HaveSingleCard relies on.
  if (NextPalyerHaveCards().size() == 1) cards = NextPlayerHaveOneCard();
  else if (singles.empty()) cards = NoSingleCard();
  else if (singles.size() == Hand().size()) cards = OnlySingleCard();
  else cards = HaveSingleCard();
  chuPai(cards);
  return true;
}

std::vector<int> PlayCards::NextPlayerHaveOneCard() {
  const HandModel& model = GVar::ComCardsDic[static_cast<size_t>(_comid)];
  const std::vector<int>* best = nullptr;
  int bestRank = -1;
  for (const auto& [rank, group] : model) {
    // The strict comparison keeps the earlier group on a tie: sizes 1, 3, 3 give the second group.
    if (!best || group.size() > best->size()) {
      best = &group;
      bestRank = rank;
    }
  }
  SetStatementCard(bestRank, static_cast<int>(best->size()));
  Log("下家只有一张牌的处理=" + std::to_string(best->size()));
  return *best;
}

std::vector<int> PlayCards::NoSingleCard() {
  const HandModel& model = GVar::ComCardsDic[static_cast<size_t>(_comid)];
  std::vector<int> cards;
  if (GMethod::Possibility(50)) {
    const int rank = GMethod::Get4Id(GetRanCard8FromList(_comid));
    const std::vector<int>& group = *model.Find(rank);
    const int n = group.size() == 2 ? 1 : GMethod::Count955();
    cards = FirstOf(group, n);
    SetStatementCard(rank, n);
    Log("没有单牌出真牌=" + std::to_string(cards.size()));
  } else {
    // The count is drawn before the card, the reverse of the true play; swapping them would change
    // what each random draw decides.
    const int n = GMethod::Count955();
    const int rank = GMethod::Get4Id(GetRanCard8FromList(_comid));
    cards = FirstOf(*model.Find(rank), n);
    int declared = -1;
    // With two or more ranks held this finds one: ranks 5, 5, 9, 9 with a 5 laid declare 9.
    for (int id8 : Hand()) {
      if (GMethod::Get4Id(id8) != rank) {
        declared = GMethod::Get4Id(id8);
        break;
      }
    }
    SetStatementCard(declared, n);
    Log("没有单牌出假牌=" + std::to_string(cards.size()));
  }
  return cards;
}

std::vector<int> PlayCards::OnlySingleCard() {
  std::vector<int> cards;
  if (GMethod::Possibility(20)) {
    const int card = GetRanCard8FromList(_comid);
    cards = {card};
    SetStatementCard(GMethod::Get4Id(card), 1);
  } else {
    const int drawn = GMethod::Count955();
    // A hand of two must keep a card to declare.
    const int n = Hand().size() == 2 ? 1 : drawn;
    cards = FirstOf(Hand(), n);
    // Index n is the first card kept: ranks 3, 7, 9 with n = 2 lay 3 and 7 and declare two 9s.
    SetStatementCard(GMethod::Get4Id(Hand()[static_cast<size_t>(n)]), n);
  }
  Log("只有单牌=" + std::to_string(cards.size()));
  return cards;
}

std::vector<int> PlayCards::HaveSingleCard() {
  const HandModel& model = GVar::ComCardsDic[static_cast<size_t>(_comid)];
  std::vector<int> cards;
  if (GMethod::Possibility(35)) {
    const int rank = FirstRankHeldTwice();
    Log("truecard4=" + std::to_string(rank));
    const std::vector<int>& group = *model.Find(rank);
    if (group.size() == 2) {
      cards = FirstOf(group, 1);
      SetStatementCard(rank, 1);
      Log("rancardcount=2");
    } else {
      const int n = GMethod::Count955();
      cards = FirstOf(group, n);
      SetStatementCard(rank, n);
      Log("rancardcount=3");
    }
  } else {
    const std::vector<int> singles = GMethod::GetSingleCard8Count(_comid);
    int n = 1;
    if (singles.size() == 1) {
      cards = singles;
      Log("只有一张单牌 那就出一张单牌假牌");
    } else {
      n = GMethod::Count955();
      cards = FirstOf(singles, n);
      Log("大于一张单牌 有几率出两张");
    }
    // Only single cards are laid, so the declared group stays whole in the hand: ranks 4, 8, 8 lay
    // the 4 as one 8.
    const int rank = FirstRankHeldTwice();
    SetStatementCard(rank, n);
    Log("SetStatementCard=" + std::to_string(rank) + " count=" + std::to_string(n));
  }
  Log("单双都有=" + std::to_string(cards.size()));
  return cards;
}

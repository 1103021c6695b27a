/*
 * Plays a computer seat's turn on the shared table state. ComRun picks the action, from HardPlay
 * or ComMain, and spawns RunAction, which lays a group or awaits a check and then passes the turn
 * through HandOn. Laying keeps three things in step: the card nodes on the table, the pile list
 * and the seat's hand list. _turnRunning stays up from ComRun until HandOn or TurnFailed lowers
 * it, and exceptions caught on the way go to TurnFailed so that the turn still moves on.
 */
#include "opponents/ComPlay.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "hubs/Cards.h"
#include "hubs/ComLevel.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/ResManager.h"
#include "hubs/SoundManager.h"
#include "hubs/TableEvent.h"
#include "hubs/TransformClear.h"
#include "opponents/CheckCards.h"
#include "opponents/HardPlay.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "rules/ComMain.h"
#include "rules/ComMain.h"
#include "rules/FollowCards.h"
#include "rules/FollowCards.h"
#include "rules/HandModel.h"
#include "rules/HandModel.h"
#include "rules/PlayCards.h"

// Defined here, as is the destructor, because the header only forward-declares classes that its
// unique_ptr members own.
ComPlay::ComPlay() = default;

ComPlay::~ComPlay() {
  // The handlers capture this, so they must not outlive the component.
  GAction::AClearListContent.Remove(_clearToken);
  GAction::AShowCardsCount.Remove(_countToken);
}

std::vector<int>& ComPlay::Hand() { return GVar::PlayersCardsList[static_cast<size_t>(comid)]; }

void ComPlay::Awake() {
  _clearToken = GAction::AClearListContent.Add([this] { ClearListContent(); });
  _countToken = GAction::AShowCardsCount.Add([this] { ComShowCardsCount(); });
}

void ComPlay::Start() {
  if (ResManager::OpponentCards && ResManager::OpponentCards->ChildCount() > 0)
    _opponentCardsChild = ResManager::OpponentCards->Child(0);
  // A check finds the seat's laid groups and the pile's landing point through these two entries.
  GVar::OutCardsListContentsObj[static_cast<size_t>(comid)] = listContent;
  GVar::CardsMoveTargetAfterCheck[static_cast<size_t>(comid)] = cardBackImage;
  _comMain = std::make_unique<ComMain>(comid);
  // An existing memory is kept, because a new one would start from the present hand and lose what
  // was seen before.
  if (!_hardPlay) _hardPlay = std::make_unique<HardPlay>(comid);
}

void ComPlay::ComShowCardsCount() {
  if (remainingCardsText) remainingCardsText->text = std::to_string(Hand().size());
}

void ComPlay::ClearListContent() { GMethod::TransformClear(listContent); }

// Takes the last child as the newest group, so it must run after laying and before the area is
// cleared; a check reveals the group stored here.
void ComPlay::GetLastCards() { GVar::LastOutCards = listContent ? listContent->LastChild() : nullptr; }

void ComPlay::ComRun() {
  const std::string seat = std::to_string(comid);
  if (_turnRunning) {
    engine::Log::Write("ComPlay " + seat + ": turn started while its previous turn still runs; ignored");
    return;
  }
  _turnRunning = true;
  int act = 0;
  bool emptyLead = false;
  try {
    GMethod::GetCardsTypeCount(comid);
    if (!_comMain) _comMain = std::make_unique<ComMain>(comid);
    if (!_hardPlay) _hardPlay = std::make_unique<HardPlay>(comid);
    // Worked out anew each turn and read again by RunAction. An empty hand turns it off, so Decide
    // is not asked for a choice without cards.
    _hardTurn = ComLevels::seat[static_cast<size_t>(comid)] == ComLevel::Hard && !Hand().empty();
    if (_hardTurn) {
      _hardChoice = _hardPlay->Decide();
      act = _hardChoice.action;
    } else if (!Hand().empty()) {
      act = _comMain->ComAction();
    } else if (GVar::PreviousPlayerStatementCards[0] >= 0) {
      engine::Log::Write("ComPlay " + seat + ": no card to follow with; checks");
      act = 0;
    } else {
      emptyLead = true;
    }
  } catch (const std::exception& e) {
    TurnFailed(e.what(), false);
    return;
  }
  // Handled outside the try, so a fault raised by this hand-over does not cause a second one.
  if (emptyLead) {
    const int next = GMethod::GetPlayerId(comid, 1);
    engine::Log::Write("ComPlay " + seat + ": no card to lead; turn passes to " + std::to_string(next));
    HandOn(next);
    return;
  }
  engine::Spawn(RunAction(act));
}

void ComPlay::HandOn(int seat) {
  GVar::NextPalyerId = seat;
  // Lowered before the event, because its handler may lead back to this seat's ComRun at once,
  // which refuses a turn while the flag is up.
  _turnRunning = false;
  GAction::ANextPlayer(seat);
}

void ComPlay::TurnFailed(const std::string& what, bool handedOn) {
  const int next = GMethod::GetPlayerId(comid, 1);
  engine::Log::Write("ComPlay " + std::to_string(comid) + ": turn failed: " + what +
                     (handedOn ? "" : "; turn passes to " + std::to_string(next)));
  _turnRunning = false;
  if (handedOn) return;
  // The hand-over itself may throw; catching that here keeps it from escaping into ComRun's caller
  // or the spawned task.
  try {
    HandOn(next);
  } catch (const std::exception& e) {
    engine::Log::Write("ComPlay " + std::to_string(comid) + ": hand-over failed: " + e.what());
  }
}

engine::Task<> ComPlay::RunAction(int act) {
  std::string fault;
  // Marked before the hand-over runs: its handler may start the next turn at
  // once, and a fault after it must not hand the turn on twice.
  bool handedOn = false;
  auto handOn = [this, &handedOn](int seat) {
    handedOn = true;
    HandOn(seat);
  };
  try {
    bool check = act == 0;
    if (act == 2) {
      engine::Log::Write("出牌");
      if (!_playCards) _playCards = std::make_unique<PlayCards>(comid);
      if (_hardTurn ? HardLead() : _playCards->Play([this](const std::vector<int>& cards8) { ChuPai(cards8); })) {
        // The latest group and the play event must be in place before the hand-over, since the
        // next seat may check this play at once.
        GetLastCards();
        GMethod::RaisePlay(comid);
        handOn(GVar::NextPalyerId);
        SoundManager::APalySound(SoundManager::SoundId::Pa);
      } else {
        handOn(GMethod::GetPlayerId(comid, 1));
      }
    } else if (act == 1) {
      engine::Log::Write("跟牌");
      if (!_followCards) _followCards = std::make_unique<FollowCards>(comid);
      if (_hardTurn ? HardFollow()
                    : _followCards->Follow([this](bool followTf, int followCount) { ComFollowCards(followTf, followCount); })) {
        GetLastCards();
        GMethod::RaisePlay(comid);
        handOn(GVar::NextPalyerId);
        SoundManager::APalySound(SoundManager::SoundId::Pa);
      } else if (GVar::PreviousPlayerStatementCards[0] >= 0) {
        // A follow that laid nothing under a standing statement falls through to the check below.
        check = true;
      } else {
        handOn(GMethod::GetPlayerId(comid, 1));
      }
    }
    if (check) {
      if (!_checkCards) _checkCards = std::make_unique<CheckCards>(comid);
      auto resolution = _checkCards->Check();
      co_await resolution;
      // CheckLatestPlay has stored the next leader here: the challenged seat after a true play,
      // this seat after a false one.
      handOn(GVar::NextPalyerId);
    }
  } catch (const std::exception& e) {
    fault = e.what();
  } catch (...) {
    fault = "unknown fault";
  }
  if (!fault.empty()) TurnFailed(fault, handedOn);
}

std::vector<engine::Node*> ComPlay::NewGroup(int cardCount) {
  engine::Node* proto = ResManager::OpponentCards;
  if (!listContent || !proto || proto->ChildCount() == 0)
    throw std::runtime_error("the laid-group template \"OpponentCards\" or the laid-cards area is missing");
  // The template may have been loaded or replaced since the scene started.
  _opponentCardsChild = proto->Child(0);
  engine::Node* group = engine::Resources::Instantiate(proto, listContent);
  std::vector<engine::Node*> cards;
  // The copied template already brings the first card, so the loop adds cardCount - 1 more: a
  // count of 3 gives one from the template and two copies.
  cards.push_back(group->Child(0));
  for (int i = 1; i < cardCount; ++i) cards.push_back(engine::Resources::Instantiate(_opponentCardsChild, group));
  return cards;
}

void ComPlay::ChuPai(const std::vector<int>& cards8) {
  // NewGroup comes first: if it throws, the pile and the hand are still unchanged. The node names
  // carry the card ids, which MarkRevealedGroup reads back at a reveal.
  std::vector<engine::Node*> cards = NewGroup(static_cast<int>(cards8.size()));
  for (size_t i = 0; i < cards8.size(); ++i) {
    cards[i]->SetName(CardName(cards8[i]));
    engine::Log::Write(cards[i]->Name());
  }
  GVar::AllOutCardsList.insert(GVar::AllOutCardsList.end(), cards8.begin(), cards8.end());
  std::vector<int>& hand = Hand();
  for (int id8 : cards8) hand.erase(std::remove(hand.begin(), hand.end(), id8), hand.end());
}

// Rebuilds nodes only; the pile, the hand and the statement stay as they are.
void ComPlay::RestoreGroup(const std::vector<int>& cards8) {
  std::vector<engine::Node*> cards = NewGroup(static_cast<int>(cards8.size()));
  for (size_t i = 0; i < cards8.size(); ++i) cards[i]->SetName(CardName(cards8[i]));
}

void ComPlay::ComFollowCards(bool followTf, int followCount) {
  const int declared = GVar::PreviousPlayerStatementCards[0];
  LayFollow(FollowCards::PickCards(comid, declared, followTf, followCount), followTf);
}

bool ComPlay::HardLead() {
  if (_hardChoice.cards.empty()) return false;
  GVar::NextPalyerId = GMethod::GetPlayerId(comid, 1);
  // The count comes from the chosen cards: three cards declared as rank 7 give {7, 3}.
  GVar::PreviousPlayerStatementCards = {_hardChoice.declared, static_cast<int>(_hardChoice.cards.size())};
  GVar::TableChanges.Bump();
  GAction::AStatementCardUiSet(_hardChoice.declared, true);
  ChuPai(_hardChoice.cards);
  return true;
}

bool ComPlay::HardFollow() {
  if (_hardChoice.cards.empty()) return false;
  LayFollow(_hardChoice.cards, _hardChoice.truthful);
  GVar::NextPalyerId = GMethod::GetPlayerId(comid, 1);
  return true;
}

void ComPlay::LayFollow(const std::vector<int>& laid, bool followTf) {
  const int declared = GVar::PreviousPlayerStatementCards[0];
  // Thrown before anything changes; RunAction catches it and has the turn passed on.
  if (laid.empty()) throw std::runtime_error("a follow found no card to lay");
  // The count is what is laid: a check judges exactly that many cards.
  GVar::PreviousPlayerStatementCards[1] = static_cast<int>(laid.size());
  std::vector<engine::Node*> cards = NewGroup(static_cast<int>(laid.size()));
  HandModel& model = GVar::ComCardsDic[static_cast<size_t>(comid)];
  for (size_t k = 0; k < laid.size(); ++k) {
    GVar::AllOutCardsList.push_back(laid[k]);
    cards[k]->SetName(CardName(laid[k]));
    engine::Log::Write((followTf ? "真=" : "假=") + cards[k]->Name());
    // A truthful follow uses cards of the declared rank, so they also leave that rank's group in
    // the hand model, if it has one.
    if (followTf) {
      if (std::vector<int>* group = model.Find(declared))
        group->erase(std::remove(group->begin(), group->end(), laid[k]), group->end());
    }
  }
  std::vector<int>& hand = Hand();
  for (int id8 : laid) hand.erase(std::remove(hand.begin(), hand.end(), id8), hand.end());
}

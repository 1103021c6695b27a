// The human's check of seat 2's latest play.
#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/SoundManager.h"
#include "hubs/TableEvent.h"
#include "opponents/CheckShared.h"
#include "table/MainFunc.h"

engine::Task<> MainFunc::CheckButtonClick() {
  if (GVar::PreviousPlayerStatementCards[0] < 0) co_return;
  // One resolution at a time: the gate stays shut until the hand-over.
  if (_resolving) co_return;
  _resolving = true;
  SetInputGate(false);

  GMethod::FlipCardsAnimation(GVar::LastOutCards);
  const int d = GVar::PreviousPlayerStatementCards[0];
  const int c = GVar::PreviousPlayerStatementCards[1];
  const bool truth = GMethod::IsPlayTrue(d, c);
  const int p = GMethod::GetPlayerId(0, -1);
  GMethod::RaiseCheck(0, p, truth, truth ? 0 : p);
  if (!truth) {
    SoundManager::APalySound(SoundManager::SoundId::Wrong);
    co_await engine::Delay(2000);
    co_await TakePileAndDiscard(p);
    GVar::NextPalyerId = 0;
    engine::Spawn(NextOrder(0));
  } else {
    SoundManager::APalySound(SoundManager::SoundId::Correct);
    co_await engine::Delay(2000);
    co_await TakePileAndDiscard(0);
    // A discard that emptied the human's hand has ended the game; laying the
    // hand out now would deal the next game before the end panel counts.
    if (!GVar::IsEnd) engine::Spawn(Fapai(false));
    if (GVar::PlayersCardsList[static_cast<size_t>(p)].empty() && !GVar::IsEnd) {
      GVar::LastWinner = p;
      GMethod::EndGame(p);
    }
    GVar::NextPalyerId = p;
    engine::Spawn(NextOrder(p));
  }
  StatementCardsClear();
  GAction::AClearListContent();
}

engine::Task<> MainFunc::TakePileAndDiscard(int taker) {
  auto& hand = GVar::PlayersCardsList[static_cast<size_t>(taker)];
  hand.insert(hand.end(), GVar::AllOutCardsList.begin(), GVar::AllOutCardsList.end());
  co_await GMethod::WaitAnimationAfterCheck(GVar::CardsMoveTargetAfterCheck[static_cast<size_t>(taker)]);
  std::vector<int> seats{taker};
  co_await CheckBoom(std::move(seats));
}

void MainFunc::ShowOutCards() {
  engine::Node* group = GVar::LastOutCards;
  if (!group) return;
  for (int i = 0; i < group->ChildCount(); ++i) {
    engine::Node* card = group->Child(i);
    if (card->ChildCount() == 0) continue;
    if (auto* face = card->Child(0)->GetComponent<engine::RawImage>()) {
      auto it = GVar::CardRes.find(card->Name());
      if (it != GVar::CardRes.end()) face->texture = it->second;
    }
  }
}

void MainFunc::StatementCardsClear() {
  GVar::PreviousPlayerStatementCards = {-1, 0};
  GAction::AStatementCardUiSet(-1, false);
}

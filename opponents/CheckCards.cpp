#include "opponents/CheckCards.h"

#include <vector>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/SoundManager.h"
#include "hubs/TableEvent.h"
#include "opponents/CheckShared.h"

namespace {

void TakePile(int seat) {
  std::vector<int>& hand = GVar::PlayersCardsList[static_cast<size_t>(seat)];
  hand.insert(hand.end(), GVar::AllOutCardsList.begin(), GVar::AllOutCardsList.end());
}

}  // namespace

void CheckCards::StatementCardsClear() {
  GVar::PreviousPlayerStatementCards[0] = -1;
  GVar::PreviousPlayerStatementCards[1] = 0;
  GAction::AStatementCardUiSet(-1, false);
}

engine::Task<> CheckCards::Check() {
  const int declared = GVar::PreviousPlayerStatementCards[0];
  const int count = GVar::PreviousPlayerStatementCards[1];
  const int challenged = GMethod::GetPlayerId(_comid, -1);
  const bool playTrue = GMethod::IsPlayTrue(declared, count);

  if (challenged != 0) GMethod::FlipCardsAnimation(GVar::LastOutCards);
  else GMethod::SetCardsGroupColor(GVar::LastOutCards, false);

  // The discard handler lowers the flag before it returns and raises it when
  // its display has finished.
  auto discardDone = [] { return GVar::CheckBoomEnd; };
  const int taker = playTrue ? _comid : challenged;
  GMethod::RaiseCheck(_comid, challenged, playTrue, taker);
  SoundManager::APalySound(playTrue ? SoundManager::SoundId::Correct : SoundManager::SoundId::Wrong);
  co_await engine::Delay(2000);
  TakePile(taker);
  auto flight = GMethod::WaitAnimationAfterCheck(GVar::CardsMoveTargetAfterCheck[static_cast<size_t>(taker)]);
  co_await flight;
  GAction::ACheckBoom(std::vector<int>{taker});
  co_await engine::WaitUntil(discardDone);

  if (!playTrue) {
    // A discard that emptied the human's hand has ended the game; laying the
    // hand out now would deal the next game before the end panel counts.
    if (challenged == 0 && !GVar::IsEnd) GAction::ARefreshCard(false);
    GVar::NextPalyerId = _comid;
  } else {
    // A game ends once, however many of its end points one check reaches.
    if (GVar::PlayersCardsList[static_cast<size_t>(challenged)].empty() && !GVar::IsEnd) {
      GVar::LastWinner = challenged;
      GMethod::EndGame(challenged);
    }
    GVar::NextPalyerId = challenged;
  }
  StatementCardsClear();
  GAction::AClearListContent();
}

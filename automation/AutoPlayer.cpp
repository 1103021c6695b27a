#include "automation/AutoPlayer.h"

#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Time.h"
#include "table/GVar.h"
#include "table/Main.h"
#include "table/MyButton.h"
#include "table/StatementList.h"

void AutoPlayer::Awake() {
  rng_.seed(seed);
  SetUpdating(true);
}

void AutoPlayer::Update() {
  if (!table) return;
  bool chooserOpen = chooser && chooser->statementListCg && chooser->statementListCg->blocksRaycasts;
  bool ready = chooserOpen || (table->GameInProgress() && table->HumanMayAct() &&
                               table->cardsList->ChildCount() == static_cast<int>(GVar::PlayersCardsList[0].size()));
  if (!ready) { readySince_ = -1; return; }
  int64_t now = engine::Time::NowMicros();
  if (readySince_ < 0) readySince_ = now;
  if (now - readySince_ < static_cast<int64_t>(thinkMs) * 1000) return;
  readySince_ = -1;
  if (Act()) ++decisions_;
}

bool AutoPlayer::Act() {
  if (chooser && chooser->statementListCg && chooser->statementListCg->blocksRaycasts) {
    // Declare a rank held in the hand most of the time, as a person would.
    const auto& hand = GVar::PlayersCardsList[0];
    int rank = hand.empty() || Draw(4) == 0 ? Draw(13) : hand[static_cast<size_t>(Draw(static_cast<int>(hand.size())))] & 0xF;
    if (auto* b = chooser->statementContent->Child(rank)->GetComponent<MyButton>()) b->Press();
    return true;
  }
  bool statement = GVar::PreviousPlayerStatementCards[0] >= 0;
  bool mustCheck = statement && GVar::PlayersCardsList[2].empty();
  if (statement && (mustCheck || Draw(100) < checkPercent)) {
    engine::Spawn(table->CheckButtonClick());
    return true;
  }
  std::vector<MyButton*> cards;
  for (int i = 0; i < table->cardsList->ChildCount(); ++i)
    if (auto* b = table->cardsList->Child(i)->GetComponent<MyButton>(); b && !table->cardsList->Child(i)->IsDestroyed())
      cards.push_back(b);
  if (cards.empty()) return false;
  table->QxChupai();
  int count = 1 + Draw(3);
  if (count > static_cast<int>(cards.size())) count = static_cast<int>(cards.size());
  for (int k = 0; k < count; ++k) {
    int pick = Draw(static_cast<int>(cards.size()));
    cards[static_cast<size_t>(pick)]->Press();  // toggles the card up
    cards.erase(cards.begin() + pick);
  }
  table->Chupai();
  return true;
}

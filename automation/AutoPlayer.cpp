#include "automation/AutoPlayer.h"

#include <vector>

#include "hubs/GVar.h"
#include "opponents/HardPlay.h"
#include "platform/async/Task.h"
#include "platform/engine/Time.h"
#include "platform/ui/PanelGroup.h"
#include "table/Main.h"
#include "table/MyButton.h"
#include "table/StatementList.h"

namespace {
bool Shown(const engine::PanelGroup* panel) { return panel && panel->alpha > 0 && panel->blocksRaycasts; }

// A step that only waits: a sleeping window wakes for a frame when it ends.
engine::Task<> FrameAfter(int64_t ms) { co_await engine::Delay(ms); }
}  // namespace

void AutoPlayer::Awake() {
  rng_.seed(seed);
  // It looks at the table after each of its changes (and the hand's cards
  // moving, the layout); the frame in which a decision is due comes by a
  // timed step and is asked for (Ready), so an idle window sleeps while it
  // thinks.
  SetUpdatingOnChangesOf(&GVar::TableChanges, true);
}

int64_t AutoPlayer::StartBlockedMs() const {
  return startBlockedSince_ < 0 ? 0 : (engine::Time::NowMicros() - startBlockedSince_) / 1000;
}

// A decision is taken once the same situation has lasted `thinkMs`.
bool AutoPlayer::Ready() {
  // Read here, not every frame: most frames ask nothing of the clock.
  const int64_t now = engine::Time::NowMicros();
  if (readySince_ < 0) {
    readySince_ = now;
    engine::Spawn(FrameAfter(thinkMs));
  }
  const int64_t due = readySince_ + static_cast<int64_t>(thinkMs) * 1000;
  if (now < due) {
    UpdateAgainAt(due);
    return false;
  }
  readySince_ = -1;
  // Still ready in the next frame, it waits again from there.
  UpdateAgainAt(now);
  return true;
}

void AutoPlayer::Update() {
  if (!table) return;
  bool chooserOpen = chooser && Shown(chooser->statementListCg);
  if (startButton && !table->GameInProgress() && !chooserOpen) {
    if (Ready()) RunGames();
    return;
  }
  startBlockedSince_ = -1;
  bool ready = chooserOpen || (table->GameInProgress() && table->HumanMayAct() &&
                               table->cardsList->ChildCount() == static_cast<int>(GVar::PlayersCardsList[0].size()));
  if (!ready) { readySince_ = -1; return; }
  if (!Ready()) return;
  if (Act()) ++decisions_;
}

bool AutoPlayer::RunGames() {
  for (const Closer& closer : closers) {
    if (Shown(closer.panel) && closer.close && closer.close->IsInteractable()) {
      closer.close->Press();
      return true;
    }
  }
  if (!startButton->IsInteractable()) {
    if (startBlockedSince_ < 0) startBlockedSince_ = engine::Time::NowMicros();
    return false;
  }
  startBlockedSince_ = -1;
  startButton->Press();
  if (table->GameInProgress()) ++gamesStarted_;
  return true;
}

bool AutoPlayer::Act() {
  if (mind) return ActAsMind();
  if (chooser && Shown(chooser->statementListCg)) {
    // Declare a rank held in the hand most of the time, as a person would.
    const auto& hand = GVar::PlayersCardsList[0];
    int rank = hand.empty() || Draw(4) == 0 ? Draw(13) : hand[static_cast<size_t>(Draw(static_cast<int>(hand.size())))] & 0xF;
    if (auto* b = chooser->statementContent->Child(rank)->GetComponent<MyButton>()) b->Press();
    return true;
  }
  bool statement = GVar::PreviousPlayerStatementCards[0] >= 0;
  bool mustCheck = statement && GVar::PlayersCardsList[2].empty();
  if (statement && (mustCheck || Draw(100) < checkPercent)) {
    if (checkButton) checkButton->Press();
    else engine::Spawn(table->CheckButtonClick());
    return true;
  }
  std::vector<MyButton*> cards = HandButtons();
  if (cards.empty()) return false;
  if (cancelButton) cancelButton->Press();
  else table->QxChupai();
  int count = 1 + Draw(3);
  if (count > static_cast<int>(cards.size())) count = static_cast<int>(cards.size());
  for (int k = 0; k < count; ++k) {
    int pick = Draw(static_cast<int>(cards.size()));
    cards[static_cast<size_t>(pick)]->Press();  // toggles the card up
    cards.erase(cards.begin() + pick);
  }
  if (playButton) playButton->Press();
  else table->Chupai();
  return true;
}

std::vector<MyButton*> AutoPlayer::HandButtons() const {
  std::vector<MyButton*> cards;
  for (int i = 0; i < table->cardsList->ChildCount(); ++i)
    if (auto* b = table->cardsList->Child(i)->GetComponent<MyButton>(); b && !table->cardsList->Child(i)->IsDestroyed())
      cards.push_back(b);
  return cards;
}

bool AutoPlayer::ActAsMind() {
  if (chooser && Shown(chooser->statementListCg)) {
    const int rank = declared_ >= 0 ? declared_ : GVar::PlayersCardsList[0].empty() ? 0 : GVar::PlayersCardsList[0][0] & 0xF;
    if (auto* b = chooser->statementContent->Child(rank)->GetComponent<MyButton>()) b->Press();
    return true;
  }
  const HardChoice choice = mind->Decide();
  if (choice.action == HardChoice::Check) {
    if (checkButton) checkButton->Press();
    else engine::Spawn(table->CheckButtonClick());
    return true;
  }
  if (cancelButton) cancelButton->Press();
  else table->QxChupai();
  for (MyButton* card : HandButtons())
    for (int id : choice.cards)
      if (card->id == id) card->Press();
  declared_ = choice.declared;
  if (playButton) playButton->Press();
  else table->Chupai();
  return true;
}

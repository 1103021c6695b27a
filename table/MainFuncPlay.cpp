// The human's play: selection, the two size messages, the declared-rank
// chooser, laying the darkened group, and the declared-rank display.
#include <algorithm>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/Panels.h"
#include "hubs/SoundManager.h"
#include "hubs/TableEvent.h"
#include "hubs/TextKeys.h"
#include "opponents/CheckShared.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "table/CardItem.h"
#include "table/MainFunc.h"
#include "table/MyButton.h"
#include "table/StatementList.h"

// Gathers the selected cards and starts the play, but lays nothing itself: the cards stay in the
// hand until WaitIdGet has a declared rank. One to three cards pass; other counts end in a message
// before any turn state changes.
void MainFunc::Chupai() {
  // Also turns away a second press while the rank chooser is open.
  if (_resolving) return;
  // A seat that has laid its last cards must be checked: following it would
  // hand later turns to a seat with nothing to play.
  if (GVar::PreviousPlayerStatementCards[0] >= 0 && GVar::PlayersCardsList[2].empty()) {
    GAction::AShowMsgBox(TextKeys::MustCheck);
    return;
  }
  _lastOutCards.clear();
  std::vector<int> ids;
  std::vector<engine::Node*> widgets;
  for (int i = 0; i < cardsList->ChildCount(); ++i) {
    engine::Node* child = cardsList->Child(i);
    if (child->IsDestroyed()) continue;
    auto* button = child->GetComponent<MyButton>();
    if (!button || !button->isOn) continue;
    _lastOutCards.push_back(button->id);
    ids.push_back(button->id);
    child->SetName(CardName(button->id));
    widgets.push_back(child);
  }
  if (ids.empty()) {
    GAction::AShowMsgBox(TextKeys::SelectAtLeastOneCard);
    return;
  }
  if (ids.size() >= 4) {
    GAction::AShowMsgBox(TextKeys::NoMoreThanThreeCards);
    return;
  }
  _resolving = true;
  GVar::TableChanges.Bump();
  // A negative id means no rank is declared yet, so the human leads and must choose one. When
  // following, the id is already set and WaitIdGet has nothing to wait for.
  if (statementList && statementList->statementId < 0) {
    if (disableButtonGroup) disableButtonGroup->SetActive(true);
    GMethod::SetCg(statementList->statementListCg, true);
    _choosingRank = true;
  }
  engine::Spawn(WaitIdGet(std::move(ids), std::move(widgets)));
}

// Works only until a rank is chosen. Raising _rankChoice both ends the wait of the pending
// WaitIdGet and tells it to leave without laying.
void MainFunc::CancelRankChoice() {
  if (!_choosingRank || !statementList || statementList->statementId >= 0) return;
  _choosingRank = false;
  ++_rankChoice;
  if (disableButtonGroup) disableButtonGroup->SetActive(false);
  GMethod::SetCg(statementList->statementListCg, false);
  _resolving = false;
  GVar::TableChanges.Bump();
}

// Lays the gathered cards once a rank is declared, then passes the turn to seat 1. The widgets
// come as a list because moving them to the new group changes cardsList's children.
engine::Task<> MainFunc::WaitIdGet(std::vector<int> ids, std::vector<engine::Node*> widgets) {
  // The number this play belongs to. If it starts at 0 and a cancel makes the counter 1, it gives
  // up, while the next play starts from 1 and stands.
  const int choice = _rankChoice;
  auto chosen = [this, choice] { return statementList->statementId >= 0 || choice != _rankChoice; };
  co_await engine::WaitUntil(chosen);
  // Tested before anything is touched, so a cancelled play leaves the hand, the pile and the
  // chooser's state alone.
  if (choice != _rankChoice) co_return;
  _choosingRank = false;
  if (disableButtonGroup) disableButtonGroup->SetActive(false);
  for (int id : ids) GVar::AllOutCardsList.push_back(id);
  engine::Log::Write(std::to_string(statementList->statementId));
  engine::Node* group = engine::Resources::Instantiate(_playerCards, cardOutList);
  // Entry 1 holds how many cards were laid; the tests on entry 0 tell whether a statement stands.
  GVar::PreviousPlayerStatementCards[1] = static_cast<int>(ids.size());
  auto& hand = GVar::PlayersCardsList[0];
  for (engine::Node* widget : widgets) {
    widget->SetParent(group, true);
    widget->Rect().localScale = {1, 1};
    auto* button = widget->GetComponent<MyButton>();
    if (button) {
      button->isOn = false;
      auto it = std::find(hand.begin(), hand.end(), button->id);
      if (it != hand.end()) hand.erase(it);
      GVar::TableChanges.Bump();
    }
    if (auto* item = widget->GetComponent<CardItem>()) item->CardUpDown(false);
    // Laid cards are no longer buttons of the hand.
    if (button) button->interactable = false;
  }
  GMethod::SetCardsGroupColor(group, true);
  engine::Log::Write("PlayersCardsList[0]=" + std::to_string(hand.size()));
  // The group widens with its cards: one gives 110 units, three give 180.
  group->SetSize({35.0f * static_cast<float>(ids.size()) + 75.0f, 150.0f});
  SetInputGate(false);
  _resolving = true;
  GVar::TableChanges.Bump();
  GetLastCards();
  GMethod::RaisePlay(0);
  // The hand-over runs on its own, so this coroutine ends without waiting for seat 1.
  engine::Spawn(NextOrder(1));
  SoundManager::APalySound(SoundManager::SoundId::Pa);
}

// Clears both the flag and the raised look: Chupai goes by isOn alone, so a card merely lowered
// would still be played.
void MainFunc::QxChupai() {
  for (int i = 0; i < cardsList->ChildCount(); ++i) {
    engine::Node* child = cardsList->Child(i);
    if (auto* button = child->GetComponent<MyButton>()) button->isOn = false;
    if (auto* item = child->GetComponent<CardItem>()) item->CardUpDown(false);
  }
}

// Hiding only makes the image transparent and does not read id4, so a caller may then pass -1.
void MainFunc::StatementCardUiSet(int id4, bool isshow) {
  if (!statementCard) return;
  if (isshow) {
    statementCard->texture = GVar::CardRes[CardName(id4)];
    statementCard->color = engine::Color::White();
  } else {
    statementCard->color = {1, 1, 1, 0};
  }
}

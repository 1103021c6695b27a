// Creation, the game-start reset, the hand layout and the turn hand-over.
#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/Motion.h"
#include "hubs/SoundManager.h"
#include "hubs/TableEvent.h"
#include "hubs/TransformClear.h"
#include "opponents/ComPlay.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Resources.h"
#include "profile/RoundStore.h"
#include "rules/HandModel.h"
#include "table/CardItem.h"
#include "table/MainFunc.h"
#include "table/MyButton.h"
#include "table/StatementList.h"


void MainFunc::MainFuncAwake() {
  GAction::ANextPlayer = [this](int nextId) { engine::Spawn(NextOrder(nextId)); };
  GAction::AClearListContent.Add([this] { ClearListContent(); });
  GAction::AStatementCardUiSet = [this](int id4, bool isshow) { StatementCardUiSet(id4, isshow); };
  GAction::ARefreshCard = [this](bool start) { engine::Spawn(Fapai(start)); };
  GAction::AShowOutCardsAfterCheck = [this] { ShowOutCards(); };
  GAction::ACheckBoom = [this](std::vector<int> seats) { engine::Spawn(CheckBoomAction(std::move(seats))); };
  GAction::ARefreshScore = [this](bool cmp, std::vector<int> scores) { RefreshScore(cmp, scores); };
  // An ended round is not come back to.
  GAction::ATableEvent.Add([this](const TableEvent& event) {
    if (event.kind == TableEvent::Kind::GameEnd && keepsRound) RoundStore::Save(nlohmann::json{{"phase", "none"}});
  });
  mainCg = node()->GetComponent<engine::PanelGroup>();
  GVar::TableChanges.Bump();
  _item = engine::Resources::LoadTemplate("item");
  _playerCards = engine::Resources::LoadTemplate("PlayerCards");
  New52Cards(false);
}

void MainFunc::Init() {
  Random52();
  GVar::VarInit();
  CardsToList();
  for (int seat = 0; seat < 3; ++seat) GMethod::GetCardsTypeCount(seat);
  if (statementList) statementList->statementId = -1;
  GVar::TempList = tempList;
  GVar::OutCardsListContentsObj[0] = cardOutList;
  GVar::CardsMoveTargetAfterCheck[0] = cardBackImage;
  GVar::IsEnd = false;
  GVar::PreviousPlayerStatementCards[0] = -1;
  GVar::TableChanges.Bump();
  ShowScores();
  GMethod::RaiseDeal();
}

void MainFunc::SetInputGate(bool open) {
  // Touches and interaction together: a shut gate also makes the table's
  // controls report, and look, not pressable.
  if (mainCg) mainCg->blocksRaycasts = mainCg->interactable = open;
  if (open) _resolving = false;
  GVar::TableChanges.Bump();
}

engine::Task<> MainFunc::Fapai(bool start) {
  const bool newGame = GVar::IsEnd;
  if (newGame) {
    engine::Log::Write("Init");
    Init();
  }
  CardsSort(-1);
  // The layout walks the hand as it is now; a later change of the hand
  // starts a layout of its own.
  const std::vector<int> hand = GVar::PlayersCardsList[0];
  // After a check the hand is often laid out twice in one frame (once the
  // pile has landed, once more after the discard). Widgets made earlier in
  // this frame for the same cards have not started, been laid out or drawn
  // yet: they are what a new layout would make, and are kept.
  const bool asLaid = !start && !newGame && StillAsLaid(hand);
  if (!asLaid) GMethod::TransformClear(cardsList);
  if (start) SoundManager::APalySound(SoundManager::SoundId::Shuffle);
  engine::Log::Write("wait start");
  // With reduced motion the hand does not grow card by card: it stays
  // unseen while the deal keeps its pace, then fades in whole.
  const bool fadeInWhole = start && GMethod::ReduceMotion();
  if (fadeInWhole) GMethod::SetOpacity(cardsList, 0);
  if (!asLaid) {
    _laid = {};
    if (!start) {
      _laid = {engine::Time::FrameCount(), hand, {}, engine::PanelGroup::InteractableAt(cardsList)};
      _laid.widgets.reserve(hand.size());
    }
  }
  size_t laid = 0;
  for (size_t k = 0; !asLaid && k < hand.size(); ++k) {
    const int c = hand[k];
    engine::Node* widget = engine::Resources::Instantiate(_item, cardsList);
    if (!widget) {
      _laid = {};
      break;
    }
    const std::string name = CardName(c);
    widget->SetName(name);
    auto* item = widget->GetComponent<CardItem>();
    if (item) item->SetCardPic(GVar::CardRes[name]);
    if (auto* button = widget->GetComponent<MyButton>()) {
      button->id = c;
      button->onClick.RemoveAllListeners();
      button->selectsOnClick = true;
    }
    if (!start) _laid.widgets.emplace_back(widget);
    if (fadeInWhole && ++laid == hand.size()) GMethod::FadeIn(cardsList);
    if (start) co_await engine::Delay(50);
  }
  if (fadeInWhole && laid < hand.size()) GMethod::SetOpacity(cardsList, 1);
  engine::Log::Write("wait end");
  GAction::AShowCardsCount();
}

bool MainFunc::StillAsLaid(const std::vector<int>& hand) const {
  if (_laid.frame != engine::Time::FrameCount() || _laid.cards != hand ||
      _laid.interactable != engine::PanelGroup::InteractableAt(cardsList))
    return false;
  size_t next = 0;
  for (int i = 0; i < cardsList->ChildCount(); ++i) {
    engine::Node* child = cardsList->Child(i);
    if (child->IsDestroyed()) continue;
    if (next == _laid.widgets.size() || _laid.widgets[next++].Get() != child) return false;
    auto* button = child->GetComponent<MyButton>();
    if (!button || button->isOn || button->HasStarted()) return false;
  }
  return next == _laid.widgets.size();
}

engine::Task<> MainFunc::WaitCardsList() {
  auto shown = [this] {
    return cardsList->ChildCount() == static_cast<int>(GVar::PlayersCardsList[0].size());
  };
  co_await engine::WaitUntil(shown);
}

engine::Task<> MainFunc::WaitCheckBoom() {
  auto ready = [] {
    return !GVar::ComCardsDic[0].Empty() && !GVar::ComCardsDic[1].Empty() && !GVar::ComCardsDic[2].Empty();
  };
  co_await engine::WaitUntil(ready);
  engine::Log::Write("IsReady=True");
  std::vector<int> seats{0, 1, 2};
  co_await CheckBoom(std::move(seats));
}

engine::Task<> MainFunc::NextOrder(int nextId) {
  GAction::AShowCardsCount();
  if (GVar::IsEnd) {
    SetInputGate(true);
    co_return;
  }
  _turnSeat = nextId;
  GVar::TableChanges.Bump();
  SaveRound("turn", nextId);
  co_await engine::Delay(nextId == 0 ? 500 : 2000);
  if (nextId == 2 && comPlay2) {
    comPlay2->ComRun();
  } else if (nextId == 1 && comPlay1) {
    comPlay1->ComRun();
  } else if (nextId == 0) {
    SetInputGate(true);
    if (GVar::PreviousPlayerStatementCards[0] < 0 && statementList) statementList->statementId = -1;
  }
}

void MainFunc::ClearListContent() {
  GMethod::TransformClear(cardOutList);
  GVar::AllOutCardsList.clear();
  StatementCardUiSet(-1, false);
}

void MainFunc::GetLastCards() { GVar::LastOutCards = cardOutList ? cardOutList->LastChild() : nullptr; }

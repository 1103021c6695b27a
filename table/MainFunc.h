#pragma once
// The table controller: builds the deck, deals, lays out the human's hand,
// takes the human's plays and checks, runs the four-of-a-kind discards,
// hands the turn from seat to seat and keeps the scores.
//
// Turn cycle of a game:
//   Idle --start--> Dealing --> Human to lead --play--> Choosing a rank
//   --rank--> Waiting for seat 1 (2000 ms) --> Seat 1's turn --lead/follow-->
//   Waiting for seat 2 (2000 ms) --> Seat 2's turn --lead/follow--> Waiting
//   for seat 0 (500 ms) --> Human to follow --play/check--> ...
//   Any check --> Check resolution (reveal 2000 ms, pile flight 1 s, discard,
//   end test, table cleared) --> the next leader, or Game over.
//
// The human's input gate is the table panel's group: while its touch flag is
// off the table ignores every touch. It is closed from a play or a check
// until the hand-over gives the turn back to the human.
#include <array>
#include <vector>

#include "hubs/GVar.h"
#include "platform/async/Task.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"
#include "table/SavedRound.h"

class StatementList;
class BoomListPanel;
class ComPlay;
class WinLosePanel;

class MainFunc : public engine::Component {
 public:
  StatementList* statementList = nullptr;
  engine::Node* cardsList = nullptr;
  engine::Node* cardOutList = nullptr;
  engine::Node* cardBackImage = nullptr;
  engine::Node* tempList = nullptr;
  ComPlay* comPlay1 = nullptr;
  ComPlay* comPlay2 = nullptr;
  engine::RawImage* statementCard = nullptr;
  BoomListPanel* boomListPanel = nullptr;
  std::array<engine::Slider*, 3> playersScoreSlider{};
  std::array<engine::Text*, 3> playersScoreText{};
  WinLosePanel* winLosePanel = nullptr;
  engine::Node* disableButtonGroup = nullptr;
  engine::PanelGroup* mainCg = nullptr;
  // The round is saved between actions so a restart comes back to it; runs
  // that play thousands of rounds (the soak, the tournament) switch it off.
  bool keepsRound = true;

  // Creation, reset and deal.
  void MainFuncAwake();
  void Init();
  void New52Cards(bool is54 = false);
  void Random52();
  void CardsToList();
  void CardsSort(int id = -1);
  static std::vector<int>& OrderChange(std::vector<int>& idGroup);
  const std::vector<int>& Deck() const { return _p52; }
  void RestoreDeck(const std::vector<int>& deck) { _p52 = deck; }

  // Turn cycle.
  engine::Task<> Fapai(bool start);
  engine::Task<> WaitCardsList();
  engine::Task<> WaitCheckBoom();
  engine::Task<> NextOrder(int nextId);
  void ClearListContent();
  void GetLastCards();

  // The human's play.
  void Chupai();
  void QxChupai();
  // Back from the rank chooser: nothing has been laid yet, so the play is
  // dropped and the hand stays as it was, its selection too.
  void CancelRankChoice();
  bool ChoosingRank() const { return _choosingRank; }
  void StatementCardUiSet(int id4, bool isshow);

  // The human's check.
  engine::Task<> CheckButtonClick();
  void ShowOutCards();
  void StatementCardsClear();

  // Four-of-a-kind discards.
  engine::Task<> CheckBoom(std::vector<int> id);
  engine::Task<> CheckBoomAction(std::vector<int> id);

  // Scores.
  void RefreshScore(bool cmpWinLose, const std::vector<int>& scores);
  void ResetScore();
  void ShowScores();

  // The round as it stands, for a restart to come back to (MainResume.cpp).
  SavedRound CaptureRound(const std::string& phase, int turnSeat) const;
  void SaveRound(const std::string& phase, int turnSeat) const;
  // Puts a saved round's laid groups, hands and statement back on the table.
  void RestoreTable(const SavedRound& round);

  // True from a play or a check until the hand-over opens the gate again.
  bool Resolving() const { return _resolving; }
  // The seat whose turn it is (waiting or acting), -1 when no game runs.
  int TurnSeat() const { return GVar::IsEnd ? -1 : _turnSeat; }
  // The gate lets the table's controls be pressed (and look it).
  bool InputGateOpen() const { return mainCg && mainCg->interactable; }
  // The gate is open and nothing of the human's is being resolved.
  bool HumanMayAct() const { return mainCg && mainCg->blocksRaycasts && !_resolving; }
  // The human's turn with the controls open: the one moment the table shows
  // "your turn" and lets the hand and the controls be pressed.
  bool HumanToAct() const { return TurnSeat() == 0 && HumanMayAct(); }

 protected:
  MainFunc() = default;
  MainFunc(const MainFunc&) = default;
  void SetInputGate(bool open);
  int _turnSeat = -1;

 private:
  engine::Task<> WaitIdGet(std::vector<int> ids, std::vector<engine::Node*> widgets);
  // The hand as a layout without waits last made it: the frame, the cards,
  // the widgets, and whether the hand could be pressed then (a button takes
  // its look from that when it wakes).
  struct LaidHand {
    uint64_t frame = 0;
    std::vector<int> cards;
    std::vector<engine::NodeRef> widgets;
    bool interactable = false;
  };
  bool StillAsLaid(const std::vector<int>& hand) const;
  LaidHand _laid;

  engine::Node* _item = nullptr;
  engine::Node* _playerCards = nullptr;
  std::vector<int> _p52;
  std::vector<int> _lastOutCards;
  bool _resolving = false;
  bool _choosingRank = false;
  // Counts the plays that opened the chooser; a play whose number is no
  // longer the latest was taken back and lays nothing.
  int _rankChoice = 0;
};

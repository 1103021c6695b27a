#pragma once
// The table component of one computer seat (1 unless the scene says 2): runs
// the seat's turn when the table controller hands it over, lays its cards
// face down in its laid-cards area, shows its remaining-card figure and hands
// the turn on.
//
// | Action   | Carried out                                 | Sound    | Turn passes to       |
// |----------|---------------------------------------------|----------|----------------------|
// | 2 lead   | PlayCards picks, ChuPai lays one group      | Pa       | the seat after       |
// | 1 follow | FollowCards picks, ComFollowCards lays one  | Pa       | the seat after       |
// | 0 check  | CheckCards::Check, awaited                  | its own  | who the check chose  |
//
// A seat with no card cannot lay anything (the human may follow a seat that
// laid its last cards instead of checking it). With a statement standing it
// checks: handing on instead would let the next check judge one seat's play
// and send the pile to another. With none standing it hands the turn straight
// to the seat after it, which leads.
//
// A seat at the Hard level (ComLevel.h) takes its choice from HardPlay and
// lays it the same way; its memory of the table runs at every level.
//
// One turn at a time: a ComRun while this seat's turn still runs is refused
// and logged. A fault in a turn is logged and the turn handed on, so the
// table never stalls silently.
#include <memory>
#include <string>
#include <vector>

#include "rules/HardMind.h"
#include "platform/async/Task.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"

class ComMain;
class PlayCards;
class FollowCards;
class CheckCards;
class HardPlay;

class ComPlay : public engine::ComponentOf<ComPlay> {
 public:
  ComPlay();
  ~ComPlay() override;
  ComPlay(const ComPlay&) = delete;

  int comid = 1;
  engine::Node* listContent = nullptr;
  engine::Text* remainingCardsText = nullptr;
  engine::Node* cardBackImage = nullptr;

  void Awake() override;
  void Start() override;

  void ComRun();
  void ComShowCardsCount();
  void ClearListContent();
  engine::Task<> RunAction(int act);
  void ChuPai(const std::vector<int>& cards8);
  void ComFollowCards(bool followTf, int followCount);
  // Lays `laid` as a follow under the standing statement.
  void LayFollow(const std::vector<int>& laid, bool followTf);
  void GetLastCards();

  // A group laid before a restart, put back face down.
  void RestoreGroup(const std::vector<int>& cards8);
  HardPlay* Memory() { return _hardPlay.get(); }

  // True from ComRun until this seat has handed the turn on.
  bool TurnRunning() const { return _turnRunning; }

 private:
  // A new group under listContent and its `cardCount` card objects.
  std::vector<engine::Node*> NewGroup(int cardCount);
  void HandOn(int seat);
  void TurnFailed(const std::string& what, bool handedOn);
  std::vector<int>& Hand();
  bool HardLead();
  bool HardFollow();

  engine::Node* _opponentCardsChild = nullptr;
  std::unique_ptr<ComMain> _comMain;
  std::unique_ptr<CheckCards> _checkCards;
  std::unique_ptr<FollowCards> _followCards;
  std::unique_ptr<PlayCards> _playCards;
  std::unique_ptr<HardPlay> _hardPlay;
  // This turn's choice when the seat plays Hard.
  bool _hardTurn = false;
  HardChoice _hardChoice;

  bool _turnRunning = false;
  engine::Event<>::Token _clearToken = 0;
  engine::Event<>::Token _countToken = 0;
};

#pragma once
// A simple automatic player for the human's seat, for soak runs, tests and
// the demo: when the human may act it checks or plays one to three random
// cards, and answers the rank chooser. It presses the same controls a
// person would, through the buttons' click handlers, so a control that is
// hidden or switched off does not react to it either.
//
// With a start control it also runs the games: it presses start when no
// game is under way and, after a game, first closes whatever result panel
// is showing.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Node.h"

class HardPlay;
class Main;
class MyButton;
class StatementList;
namespace engine { class PanelGroup; }

class AutoPlayer : public engine::ComponentOf<AutoPlayer> {
 public:
  // A panel and the control that closes it.
  struct Closer {
    engine::PanelGroup* panel = nullptr;
    MyButton* close = nullptr;
  };

  Main* table = nullptr;
  StatementList* chooser = nullptr;
  MyButton* startButton = nullptr;   // games are started when set
  MyButton* playButton = nullptr;    // without them the table is called directly
  MyButton* cancelButton = nullptr;
  MyButton* checkButton = nullptr;
  std::vector<Closer> closers;
  int thinkMs = 400;                 // game time before each decision
  int checkPercent = 30;             // chance to check a standing play
  uint64_t seed = 1;
  // When set, the seat plays as this Hard player decides instead of at random.
  HardPlay* mind = nullptr;

  void Awake() override;
  void Update() override;
  int Decisions() const { return decisions_; }
  int GamesStarted() const { return gamesStarted_; }
  // Game time since the start control was last wanted and could not be
  // pressed (the start panel is hidden), in ms; 0 while it can be.
  int64_t StartBlockedMs() const;

 private:
  bool Act();
  bool ActAsMind();
  // The hand's card controls, in hand order.
  std::vector<MyButton*> HandButtons() const;
  bool RunGames();
  bool Ready();
  int Draw(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
  std::mt19937_64 rng_;
  int64_t readySince_ = -1;
  int64_t startBlockedSince_ = -1;
  int decisions_ = 0;
  int gamesStarted_ = 0;
  int declared_ = -1;  // the rank the mind chose for its lead
};

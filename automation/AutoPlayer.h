#pragma once
// A simple automatic player for the human's seat, for soak runs, tests and
// the demo: when the human may act it checks or plays one to three random
// cards, and answers the rank chooser. It presses the same controls a
// person would, through the buttons' click handlers.
#include <cstdint>
#include <random>

#include "platform/engine/Node.h"

class Main;
class StatementList;

class AutoPlayer : public engine::ComponentOf<AutoPlayer> {
 public:
  Main* table = nullptr;
  StatementList* chooser = nullptr;
  engine::Node* startButton = nullptr;  // pressed again after a game ends, when set
  int thinkMs = 400;                    // game time before each decision
  int checkPercent = 30;                // chance to check a standing play
  uint64_t seed = 1;

  void Awake() override;
  void Update() override;
  int Decisions() const { return decisions_; }

 private:
  bool Act();
  int Draw(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
  std::mt19937_64 rng_;
  int64_t readySince_ = -1;
  int decisions_ = 0;
};

#pragma once
// What must hold while a game runs, checked after every frame by the soak,
// the benchmark and the tests:
//   - every card is somewhere once: in a hand or on the pile (the pile's
//     cards may also sit in the hand of the seat taking it, until the table
//     is cleared), and a rank is either all four there or all four discarded;
//   - a standing statement counts exactly the cards of the latest laid group;
//   - a game ends within a bounded number of frames;
//   - each ended game is scored once, its points add up to zero when exactly
//     one hand is empty, and the scores keep their sum until a match resets
//     them all to 100.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"

class Main;

namespace engine { class Node; }

namespace checks {
// GVar::LastOutCards when it still names a laid group on the table (or one
// in flight); the field keeps pointing at a group after the table has been
// cleared and the group deleted.
engine::Node* LiveLastOutCards();
// Each returns "" when it holds, else what went wrong.
std::string CardConservation();
std::string StatementMatchesLatestGroup();
std::string TableInvariants();
// A game's points as the end panel must hand them on: -n for a hand of n,
// the other two hands' total for an empty hand.
std::array<int, 3> ExpectedPoints();
}  // namespace checks

// Watches one scene frame by frame: counts games, plays and checks, and
// records every broken rule with the game and frame it showed in.
class GameWatch {
 public:
  struct Failure {
    int game = 0;         // 1-based, within the scene
    uint64_t frame = 0;   // engine frame
    std::string what;
  };
  struct GameRecord {
    bool ended = false;
    int plays = 0;
    int checks = 0;
    int scorings = 0;
    uint64_t startFrame = 0;
    uint64_t endFrame = 0;
    int Turns() const { return plays + checks; }
  };

  // Hooks the score hand-over; call once the scene has started.
  explicit GameWatch(Main& table);
  ~GameWatch();
  GameWatch(const GameWatch&) = delete;
  GameWatch& operator=(const GameWatch&) = delete;

  // After every frame.
  void AfterFrame(uint64_t frame);
  // Ends the watch: a game still open when its frame budget ran out stalled.
  void Finish(uint64_t frame);

  int maxFramesPerGame = 60 * 60 * 20;  // twenty minutes of game time
  // Scoring is only expected when a handler of the end panel is in place.
  bool expectScoring = false;

  const std::vector<GameRecord>& Games() const { return games_; }
  const std::vector<Failure>& Failures() const { return failures_; }
  bool GameRunning() const { return running_; }
  int EndedGames() const;
  // Matches that ended (a score at zero or below, then all back to 100).
  int MatchesEnded() const { return matchesEnded_; }

 private:
  void Fail(uint64_t frame, std::string what);
  void OnScore(bool cmpWinLose, const std::vector<int>& points);
  void CloseGame(uint64_t frame);
  // The conservation check's answer for the cards as they lie now. The check
  // reads the hands and the pile alone, and most frames move no card, so its
  // answer is kept with the lists it was given for.
  const std::string& ConservationNow();

  Main& table_;
  std::vector<GameRecord> games_;
  std::vector<Failure> failures_;
  bool running_ = false;
  size_t lastPile_ = 0;
  uint64_t frame_ = 0;
  int expectedSum_ = 300;
  int matchesEnded_ = 0;
  bool hooked_ = false;
  std::array<std::vector<int>, 3> checkedHands_;
  std::vector<int> checkedPile_;
  std::string conservation_;
  bool conservationKnown_ = false;
};

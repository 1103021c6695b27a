#pragma once
// The table as the scene sees it: the controller plus the seats' names,
// photos and card backs, and the start control.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "table/MainFunc.h"

class Main : public engine::ComponentOf<Main, MainFunc> {
 public:
  // Resource path of the default names list, one name per line.
  std::string ta = "names/default_names.txt";
  std::array<engine::Text*, 3> playersName{};
  std::array<engine::Node*, 3> playersPhoto{};
  std::array<engine::RawImage*, 2> cardBackPattern{};

  void Awake() override { MainFuncAwake(); }
  void Start() override;

  // The start control: a new deal laid out card by card, then the discards.
  engine::Task<> StartButton();
  void UiInit();
  void ShowMainPanel(bool show);
  void PlayersNameSet();
  void PalyersPhotoSet();
  void CardBackPatternSet();

  // Shows the game's controls in place of the start control (set by the scene).
  std::function<void()> showGameControls;
  // Comes back to the round a restart interrupted, if one was saved.
  engine::Task<> ResumeSavedRound();

  // A game is under way: from the start control until the game has ended.
  bool GameInProgress() const { return _gameStarted && !GVar::IsEnd; }

 private:
  std::vector<std::string> _names;
  bool _gameStarted = false;
};

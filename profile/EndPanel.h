#pragma once
// The end-of-game panel: every seat's photo, name and card back with the
// points of the game that ended. A seat left with n cards loses n; a seat
// with none gains what the other two still hold. Score texts read
// "x07 = -07" and "x00 = +19".
//
// One game is scored once. Two game-over points can be reached in one
// check (a discard empties the taker's hand while the challenged seat's
// hand is empty too), so a show while the panel is up is ignored, and the
// points go to the score keeping once until the next game has begun. The
// hands are counted when the game ends, before anything can deal again.
#include <array>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"

class EndPanel : public engine::ComponentOf<EndPanel> {
 public:
  // Per seat; children in order: photo holder, name text, card-back image,
  // score text.
  std::array<engine::Node*, 3> playersTransform{};
  // Names the winner of the ended game; the winner's row is marked too.
  engine::Text* headlineText = nullptr;
  static constexpr engine::Color kWinnerRow{0.957f, 0.769f, 0.188f, 0.30f};
  static constexpr engine::Color kOtherRow{1, 1, 1, 0.086f};

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  void ShowEndPanel(bool show);
  void ClosePanel() { ShowEndPanel(false); }
  engine::Task<> SetPhoto();
  engine::Task<> SetData();

  bool Shown() const { return _shown; }
  // The seat that emptied its hand in the ended game, -1 when none did.
  int Winner() const;

  // The points of a game from the three hand sizes, by seat.
  static std::array<int, 3> GamePoints(const std::array<int, 3>& handSizes);
  static std::string ScoreText(int handSize, int points);

 private:
  std::array<engine::Node*, 3> _photosTransform{};
  std::array<engine::Text*, 3> _playerNameText{};
  std::array<engine::RawImage*, 3> _cardsBackPatternRi{};
  std::array<engine::Text*, 3> _scoreText{};
  engine::PanelGroup* _cg = nullptr;

  bool _shown = false;
  // Counts every show, so a step started for an earlier one gives up.
  int _showing = 0;
  // The points of the ended game have gone to the score keeping; cleared
  // once a new game has begun.
  bool _scored = false;
  std::array<int, 3> _handSizes{};
};

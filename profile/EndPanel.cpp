/*
 * Fills the panel shown at the end of a game and reports the game's points. Showing it copies the
 * hand sizes, then starts two tasks that wait a frame: one places photos, names and card backs,
 * the other writes the scores and raises the score refresh. The panel may be shown several times
 * for one end, so _scored limits the report to once, until Update sees that GVar::IsEnd is false
 * again.
 */
#include "profile/EndPanel.h"

#include "cosmetics/PhotoFrame.h"
#include "hubs/ColorHelpers.h"
#include "hubs/DbManager.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/Panels.h"
#include "hubs/ResManager.h"
#include "hubs/TransformClear.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "hubs/GSave.h"
#include "hubs/TextKeys.h"
#include "hubs/TextFormat.h"

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
constexpr float kPhotoRing = 7;
// Gains in gold, losses in a soft coral: the winner is found at a glance.
const engine::Color kGain = engine::Color::FromBytes(244, 196, 48);
const engine::Color kLoss = engine::Color::FromBytes(240, 128, 112);
}  // namespace

void EndPanel::Awake() {
  _cg = node()->GetComponent<engine::PanelGroup>();
  GAction::AShowEndPanel = [this](bool show) { ShowEndPanel(show); };
  for (size_t i = 0; i < 3; ++i) {
    engine::Node* entry = playersTransform[i];
    // The children are taken by position: photo holder, name, card back, score. An entry with
    // fewer than four is skipped, and the later steps check each pointer before use.
    if (!entry || entry->ChildCount() < 4) continue;
    _photosTransform[i] = entry->Child(0);
    _playerNameText[i] = entry->Child(1)->GetComponent<engine::Text>();
    _cardsBackPatternRi[i] = entry->Child(2)->GetComponent<engine::RawImage>();
    _scoreText[i] = entry->Child(3)->GetComponent<engine::Text>();
  }
}

void EndPanel::Update() {
  // A new game has begun: its end is a new score.
  if (!GVar::IsEnd) {
    _scored = false;
    SetUpdating(false);
  }
}

void EndPanel::OnDestroy() { GAction::AShowEndPanel.Reset(); }

void EndPanel::RemapAfterClone(const engine::CloneMap& map) {
  // Taken by reference, so the array's own entries are replaced and not copies of them.
  for (auto*& n : playersTransform) n = map.Remap(n);
}

void EndPanel::ShowEndPanel(bool show) {
  engine::Log::Write(std::string("show=") + TrueFalse(show) + " isEnd=" + TrueFalse(GVar::IsEnd));
  // A repeated show would put a second photo into each holder.
  if (show && _shown) return;
  GMethod::SetCg(_cg, show);
  _shown = show;
  // Counted on hiding too, so a SetPhoto still waiting from an earlier showing finds a different
  // number and stops.
  ++_showing;
  if (show) {
    // Copied before the tasks wait, so later changes to the hands cannot alter the result. Once
    // scored, a further showing keeps the sizes that were scored.
    if (!_scored)
      for (size_t i = 0; i < 3; ++i) _handSizes[i] = static_cast<int>(GVar::PlayersCardsList[i].size());
    engine::Spawn(SetPhoto());
    engine::Spawn(SetData());
    return;
  }
  engine::Log::Write("ShowStartPanel");
  for (engine::Node* holder : _photosTransform) GMethod::TransformClear(holder);
}

engine::Task<> EndPanel::SetPhoto() {
  const int showing = _showing;
  co_await engine::NextFrame();
  if (showing != _showing || !_shown) co_return;
  engine::Node* prototype = ResManager::Photo ? ResManager::Photo : engine::Resources::LoadTemplate("Photo");
  const int pattern = DbManager::MyDb.CardBackPatternId;
  for (size_t i = 0; i < 3; ++i) {
    if (engine::Node* holder = _photosTransform[i]) {
      if (engine::Node* photo = engine::Resources::Instantiate(prototype, holder)) {
        photo->Rect().localScale = {1, 1};
        GMethod::FitRoundPhoto(photo, kPhotoRing);
        GAction::ACreatePlayerPhoto(photo, static_cast<int>(i));
      }
    }
    if (_playerNameText[i]) _playerNameText[i]->text = DbManager::MyDb.PlayerName[i];
    // The pattern number comes from the profile; one outside 0 to 7 leaves the picture unchanged
    // instead of reading past the textures.
    if (_cardsBackPatternRi[i] && pattern >= 0 && pattern < 8)
      _cardsBackPatternRi[i]->texture = ResManager::CardBackPatternTexture[static_cast<size_t>(pattern)];
  }
}

// The first seat with an empty hand, or -1 if all still hold cards; SetData then blanks the
// headline and highlights no row.
int EndPanel::Winner() const {
  for (int s = 0; s < 3; ++s)
    if (_handSizes[static_cast<size_t>(s)] == 0) return s;
  return -1;
}

// Each loser pays one point per card left and the winner gets the sum: hands 0, 5 and 3 give 8, -5
// and -3, which add up to zero. With no empty hand, everyone just loses their own count.
std::array<int, 3> EndPanel::GamePoints(const std::array<int, 3>& handSizes) {
  int w = 0;
  for (int s = 0; s < 3; ++s)
    if (handSizes[static_cast<size_t>(s)] == 0)
      w = handSizes[static_cast<size_t>((s + 1) % 3)] + handSizes[static_cast<size_t>((s + 2) % 3)];
  std::array<int, 3> points{};
  for (size_t s = 0; s < 3; ++s) points[s] = handSizes[s] > 0 ? -handSizes[s] : w;
  return points;
}

std::string EndPanel::ScoreText(int handSize, int points) {
  if (handSize > 0) return "x" + GMethod::StrAdd0(handSize) + " = -" + GMethod::StrAdd0(handSize);
  return "x00 = +" + GMethod::StrAdd0(points);
}

engine::Task<> EndPanel::SetData() {
  // Unlike SetPhoto, this does not stop if the panel is hidden during the wait, so the game is
  // still scored.
  co_await engine::NextFrame();
  const int winner = Winner();
  if (headlineText)
    headlineText->text =
        winner < 0 ? "" : GMethod::YyText(TextKeys::RoundWonCaption, {{"name", DbManager::MyDb.PlayerName[static_cast<size_t>(winner)]}});
  for (size_t s = 0; s < 3; ++s)
    if (playersTransform[s])
      if (auto* row = playersTransform[s]->GetComponent<engine::Image>())
        row->color = static_cast<int>(s) == winner ? kWinnerRow : kOtherRow;
  const std::array<int, 3> points = GamePoints(_handSizes);
  for (size_t s = 0; s < 3; ++s)
    if (_scoreText[s]) {
      _scoreText[s]->text = ScoreText(_handSizes[s], points[s]);
      _scoreText[s]->color = _handSizes[s] > 0 ? kLoss : kGain;
    }
  if (_scored) co_return;
  // Set before the refresh is raised, so a showing caused by its handlers cannot score the game
  // again.
  _scored = true;
  SetUpdating(true);
  GAction::ARefreshScore(true, std::vector<int>(points.begin(), points.end()));
}

#include "scene/ControlStates.h"

#include <charconv>
#include <string>

#include "hubs/GVar.h"
#include "table/Main.h"

namespace scene {

void ControlStates::Update() {
  if (!table) return;
  const bool act = table->GameInProgress() && table->HumanToAct();
  // Most frames find all of it as shown, and return here without having
  // saved a register: the work is out of line.
  if (CheckToSet() || LooksToRefresh(act) || HandToTint(act) || CountToShow()) Follow(act);
}

bool ControlStates::CheckLive() { return GVar::PreviousPlayerStatementCards[0] >= 0; }

bool ControlStates::CheckToSet() const { return check && check->interactable != CheckLive(); }

// The controls' looks follow the gate as well as the turn: a play shuts
// the human's turn at once and the gate a moment later.
bool ControlStates::LooksToRefresh(bool act) const {
  return act != shownActive_ || table->InputGateOpen() != shownGateOpen_;
}

bool ControlStates::CountToShow() const { return humanCount && GVar::PlayersCardsList[0].size() != shownCount_; }

bool ControlStates::HandToTint(bool act) const {
  // Painted again when the tint or the cards may have changed (a card in or
  // out moves the layout generation on), not every frame.
  return hand && (act != tintedActive_ || engine::Node::LayoutGeneration() != tintedAt_);
}

[[gnu::noinline]] void ControlStates::Follow(bool act) {
  // Each piece is asked again after the one before it, which may have moved
  // what it looks at (a control's new look writes rectangles).
  if (CheckToSet()) {
    check->interactable = CheckLive();
    engine::Selectable::RefreshStates(check->node());
  }
  if (LooksToRefresh(act)) ShowActive(act);
  if (HandToTint(act)) TintHand(act);
  if (CountToShow()) ShowCount(GVar::PlayersCardsList[0].size());
}

void ControlStates::ShowActive(bool act) {
  shownActive_ = act;
  shownGateOpen_ = table->InputGateOpen();
  // The table's gate turns the controls' interaction off; their look follows.
  for (MyButton* button : {play, cancel, check})
    if (button) engine::Selectable::RefreshStates(button->node());
}

// Greyed but solid while the hand cannot be touched: the cards overlap, and a
// see-through hand would be hard to read.
void ControlStates::TintHand(bool act) {
  tintedActive_ = act;
  tintedAt_ = engine::Node::LayoutGeneration();
  const engine::Color tint = act ? engine::Color::White() : engine::Color{0.62f, 0.62f, 0.62f, 1};
  if (!FacesFound()) FindFaces();
  for (const CardFace& c : faces_)
    if (c.face) c.face->color = tint;
}

// The faces found hold while neither the hand's cards nor any card's
// children have changed and no component has been attached anywhere. The
// hand is asked first: only then are its cards known to be alive.
bool ControlStates::FacesFound() const {
  if (facesOf_ != hand || hand->ChildrenChangedAt() > facesAt_ ||
      engine::Node::ComponentsAttached() != facesAttachedAt_)
    return false;
  for (const CardFace& c : faces_)
    if (c.card->ChildrenChangedAt() > facesAt_) return false;
  return true;
}

void ControlStates::FindFaces() {
  facesOf_ = hand;
  facesAt_ = engine::Node::LayoutGeneration();
  facesAttachedAt_ = engine::Node::ComponentsAttached();
  faces_.clear();
  for (int i = 0; i < hand->ChildCount(); ++i) {
    // A card with no face is listed too: a face given to it later must be
    // seen.
    engine::Node* card = hand->Child(i);
    faces_.push_back({card, card->ChildCount() == 0 ? nullptr : card->Child(0)->GetComponent<engine::RawImage>()});
  }
}

void ControlStates::ShowCount(size_t count) {
  shownCount_ = count;
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, count);
  humanCount->text.assign(digits, static_cast<size_t>(written.ptr - digits));
}

}  // namespace scene

#pragma once
// What the human's check and a computer seat's check share: the whole check
// of the latest play (CheckLatestPlay), and its steps: the truth test, the
// flip of a laid group, the darkening of the human's groups, the pile's
// flight to the seat that takes it.
#include <functional>

#include "platform/async/Task.h"
#include "platform/engine/Node.h"
#include "rules/TruthTest.h"

namespace GMethod {

// What differs between the human's check and a computer seat's.
struct CheckSteps {
  int checker = 0;
  // Runs the discard for the seat that took the pile; the human's check
  // awaits it directly, a computer seat's raises ACheckBoom and waits for
  // CheckBoomEnd.
  std::function<engine::Task<>(int taker)> discard;
  // Hands the turn to `next` before the table is cleared; empty when the
  // caller hands it on itself afterwards.
  std::function<void(int next)> handOn;
};

// `steps.checker` checks the latest play of the seat before it:
//
// | Latest play | Sound   | Takes the pile | Then                                  | Leads next   |
// |-------------|---------|----------------|---------------------------------------|--------------|
// | false       | Wrong   | the checked    | the human's hand redrawn if it took   | the checker  |
// | true        | Correct | the checker    | the same; the checked seat wins if it | the checked  |
// |             |         |                | now holds no card                     |              |
//
// The latest group is revealed first (flipped, or only un-darkened when it is
// the human's, whose faces already show), the reveal lasts 2000 ms, the
// pile flies to the taker, the taker's discard runs, and the statement and
// the table are cleared at the end.
engine::Task<> CheckLatestPlay(CheckSteps steps);
// The statement is gone: no rank declared, nothing on the statement display.
void ClearStatement();

// Turns the group over at 400 degrees a second and shows its faces
// half-way. Not awaited.
void FlipCardsAnimation(engine::Node* group);
// Darkens (black) or restores the face pictures of a laid group.
void SetCardsGroupColor(engine::Node* cardsGroup, bool black);
// Makes the checked group stand out while it is revealed: it grows, and every
// card gets a mark, a tick on a card of the declared rank and a cross on one
// that is not, on a green or red disc, so the lie is found without colour.
void MarkRevealedGroup(engine::Node* group, int declaredRank);
// Flies every laid group of the table to `targetTransform`, then plays the
// pile sound and refreshes the card counts and the human's hand.
engine::Task<> WaitAnimationAfterCheck(engine::Node* targetTransform);

}  // namespace GMethod

#pragma once
// What the human's check and a computer seat's check share: the truth test,
// the flip of a laid group, the darkening of the human's groups, the pile's
// flight to the seat that takes it.
#include "platform/async/Task.h"
#include "platform/engine/Node.h"

namespace GMethod {

// The latest play is true when its last `count` cards of the pile all have
// rank key `rank` (a count below 1 is true).
bool IsPlayTrue(int rank, int count);
// Turns the group over at 400 degrees a second and shows its faces
// half-way. Not awaited.
void FlipCardsAnimation(engine::Node* group);
// Darkens (black) or restores the face pictures of a laid group.
void SetCardsGroupColor(engine::Node* cardsGroup, bool black);
// Flies every laid group of the table to `targetTransform`, then plays the
// pile sound and refreshes the card counts and the human's hand.
engine::Task<> WaitAnimationAfterCheck(engine::Node* targetTransform);

}  // namespace GMethod

// The human's check of seat 2's latest play.
#include <vector>

#include "hubs/GVar.h"
#include "opponents/CheckShared.h"
#include "table/MainFunc.h"

engine::Task<> MainFunc::CheckButtonClick() {
  // A negative first entry means no declared rank stands, so there is nothing to check.
  if (GVar::PreviousPlayerStatementCards[0] < 0) co_return;
  // One resolution at a time: the gate stays shut until the hand-over.
  if (_resolving) co_return;
  _resolving = true;
  GVar::TableChanges.Bump();
  SetInputGate(false);

  GMethod::CheckSteps steps;
  steps.checker = 0;
  // Only the hand that took the pile has grown, so only that seat is searched for fours.
  steps.discard = [this](int taker) { return CheckBoom(std::vector<int>{taker}); };
  // Spawned rather than awaited, so the check can finish without waiting for the next turn.
  steps.handOn = [this](int next) { engine::Spawn(NextOrder(next)); };
  co_await GMethod::CheckLatestPlay(std::move(steps));
}

// Finds each face by the widget's name, so the widgets must carry the CardName of their id, as
// Chupai sets it. A name without a texture leaves that face as it was.
void MainFunc::ShowOutCards() {
  engine::Node* group = GVar::LastOutCards;
  if (!group) return;
  for (int i = 0; i < group->ChildCount(); ++i) {
    engine::Node* card = group->Child(i);
    if (card->ChildCount() == 0) continue;
    if (auto* face = card->Child(0)->GetComponent<engine::RawImage>()) {
      auto it = GVar::CardRes.find(card->Name());
      if (it != GVar::CardRes.end()) face->texture = it->second;
    }
  }
}

void MainFunc::StatementCardsClear() { GMethod::ClearStatement(); }

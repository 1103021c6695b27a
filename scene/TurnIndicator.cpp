#include "scene/TurnIndicator.h"

#include "platform/ui/PanelGroup.h"
#include "table/Main.h"

namespace scene {

void TurnIndicator::Update() {
  if (!table) return;
  int seat = table->GameInProgress() ? table->TurnSeat() : -1;
  if (seat != shownSeat_) {
    shownSeat_ = seat;
    for (size_t i = 0; i < 3; ++i)
      if (glows[i]) glows[i]->SetActive(static_cast<int>(i) == seat);
  }
  bool mine = seat == 0 && table->HumanToAct();
  if (yourTurn && mine != shownYourTurn_) {
    shownYourTurn_ = mine;
    // Hidden by its group rather than deactivated, so its label keeps
    // following the language.
    if (auto* group = yourTurn->GetComponent<engine::PanelGroup>()) group->alpha = mine ? 1.0f : 0.0f;
  }
}

}  // namespace scene

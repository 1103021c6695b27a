#include "scene/TurnIndicator.h"

#include "platform/ui/PanelGroup.h"
#include "table/Main.h"

namespace scene {

void TurnIndicator::Update() {
  if (!table) return;
  int seat = table->GameInProgress() ? table->TurnSeat() : -1;
  // Most frames find both as shown, and return here without having saved a
  // register: the work is out of line.
  if (seat != shownSeat_ || (yourTurn && (seat == 0 && table->HumanToAct()) != shownYourTurn_)) Show(seat);
}

[[gnu::noinline]] void TurnIndicator::Show(int seat) {
  if (seat != shownSeat_) {
    shownSeat_ = seat;
    for (size_t i = 0; i < 3; ++i)
      if (glows[i]) glows[i]->SetActive(static_cast<int>(i) == seat);
  }
  // Asked after the rims: waking one may run code of its own.
  bool mine = seat == 0 && table->HumanToAct();
  if (yourTurn && mine != shownYourTurn_) {
    shownYourTurn_ = mine;
    // Hidden by its group rather than deactivated, so its label keeps
    // following the language.
    if (auto* group = yourTurn->GetComponent<engine::PanelGroup>()) group->alpha = mine ? 1.0f : 0.0f;
  }
}

}  // namespace scene

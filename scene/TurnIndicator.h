#pragma once
// Shows whose turn it is: a gold rim lights behind the seat's frame, and "Your turn"
// appears above the hand while the human may act.
#include <array>

#include "hubs/GVar.h"
#include "platform/ui/Graphic.h"

class Main;

namespace scene {

class TurnIndicator : public engine::ComponentOf<TurnIndicator> {
 public:
  Main* table = nullptr;
  std::array<engine::Node*, 3> glows{};  // drawn behind each seat's frame
  engine::Node* yourTurn = nullptr;

  // What it shows moves only with the table's changes.
  void Awake() override { SetUpdatingOnChangesOf(&GVar::TableChanges, false); }
  void Update() override;

 private:
  void Show(int seat);
  int shownSeat_ = -2;
  bool shownYourTurn_ = true;
};

}  // namespace scene

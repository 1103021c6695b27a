#pragma once
// The table panel: two computer seats at the top, the declared rank in the
// middle, the human's laid groups, hand row and controls at the bottom.
#include <array>

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"

class Main;
class MyButton;

namespace scene {

struct SeatRefs {
  engine::Node* root = nullptr;
  engine::Node* photoHolder = nullptr;
  engine::Text* name = nullptr;
  engine::Slider* scoreBar = nullptr;
  engine::Text* scoreText = nullptr;
  engine::RawImage* cardBack = nullptr;
  engine::Text* remaining = nullptr;
  engine::Node* laid = nullptr;
};

struct TableRefs {
  engine::Node* root = nullptr;
  Main* main = nullptr;
  std::array<SeatRefs, 3> seats;
  engine::Node* hand = nullptr;
  engine::Node* humanLaid = nullptr;
  engine::Node* humanPileTarget = nullptr;
  engine::Node* tempList = nullptr;
  engine::RawImage* statementCard = nullptr;
  engine::Text* humanCount = nullptr;  // the human's card-count badge
  engine::Node* startPanel = nullptr;
  engine::Node* controls = nullptr;
  MyButton* startButton = nullptr;
  MyButton* playButton = nullptr;
  MyButton* cancelButton = nullptr;
  MyButton* checkButton = nullptr;
  engine::Node* topBar = nullptr;
};

TableRefs BuildTablePanel(engine::Node* canvas);

}  // namespace scene

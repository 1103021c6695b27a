#pragma once
// The four-of-a-kind display: one row of four faces per discarded rank,
// shown for a second, then flown into the trash icon.
#include <vector>

#include "platform/async/Task.h"
#include "platform/ui/PanelGroup.h"

class BoomListPanel : public engine::ComponentOf<BoomListPanel> {
 public:
  engine::Node* boomList = nullptr;
  engine::Node* trashIcon = nullptr;
  float _moveTime = 1;

  void Awake() override;
  void Start() override;
  engine::Task<bool> WaitBoomAnimation(std::vector<int> id4);
  engine::Task<> CardsMoveToTrash();

 private:
  engine::PanelGroup* _cg = nullptr;
  engine::Node* _boomCards = nullptr;
};

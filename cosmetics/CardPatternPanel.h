#pragma once
// The card-back chooser. Pattern k is the texture "p1/k"; its price is a
// minimum balance, never spent:
//   pattern  0 1 2 3 4 5 6 7
//   price    0 1 1 2 2 3 3 5
// An affordable choice is saved and goes on the computer seats' card group
// template at once; an unaffordable one opens the rewarded-video offer.
// Either way the chooser closes. Its list exists only while it is shown.
#include <array>

#include "platform/async/Task.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"

class CardPatternPanel : public engine::ComponentOf<CardPatternPanel> {
 public:
  engine::RawImage* choosedRi = nullptr;
  engine::Node* content = nullptr;
  // After a saved choice, with the pattern (the table redraws its backs).
  engine::Event<int> chosen;

  static constexpr std::array<int, 8> _needDiamonds{0, 1, 1, 2, 2, 3, 3, 5};
  static bool Affordable(int pattern, int balance) {
    return pattern >= 0 && pattern < 8 && balance >= _needDiamonds[static_cast<size_t>(pattern)];
  }

  void Start() override;
  void RemapAfterClone(const engine::CloneMap& map) override;
  void ShowPanel(bool show);
  void ContentSet();
  void CallBack(bool enough, int id);

  bool Loaded() const { return _loaded; }

 private:
  engine::Task<> Load();

  engine::PanelGroup* _cg = nullptr;
  engine::Node* _itemCard = nullptr;
  std::array<engine::TexturePtr, 8> _cardsTexture{};
  bool _loaded = false;
};

#pragma once
// One hair style in the avatar editor: the style's picture, a dark cover
// while the balance is below its price, the price in diamonds and the item's
// button. Prices are minimum balances; choosing spends nothing.
#include <functional>

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class HairItem : public engine::ComponentOf<HairItem> {
 public:
  using CallBack = std::function<void(bool enough, int id)>;

  engine::Image* hairImage = nullptr;
  engine::Node* blackPanel = nullptr;
  engine::Text* needDimonds = nullptr;
  engine::Button* bt = nullptr;

  // Affordability is decided here, once: a balance that grows while the
  // list is shown counts from the next opening.
  void SetHairItem(int diamonds, int clickid, CallBack cb);
  // The style the editor holds is framed in gold.
  void SetChosen(bool chosen);
  void RemapAfterClone(const engine::CloneMap& map) override;
};

#pragma once
// One card back in the chooser: the pattern, a dark cover while the balance
// is below its price, the price in diamonds and the item's button.
#include <functional>

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class CardItem2 : public engine::ComponentOf<CardItem2> {
 public:
  using CallBack = std::function<void(bool enough, int id)>;

  engine::RawImage* ri = nullptr;
  engine::Node* blackPanel = nullptr;
  engine::Text* needDimonds = nullptr;
  engine::Button* bt = nullptr;

  // Affordability is decided here, once: a balance that grows while the
  // list is shown counts from the next opening.
  void SetCardItem2(engine::TexturePtr texture, int diamonds, int clickid, CallBack cb);
  void RemapAfterClone(const engine::CloneMap& map) override;
};

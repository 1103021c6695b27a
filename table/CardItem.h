#pragma once
// One card widget of the human's hand: the face (`card`) rises 40 units while
// the card is selected.
#include "platform/ui/Graphic.h"

class CardItem : public engine::ComponentOf<CardItem> {
 public:
  engine::Node* card = nullptr;

  void SetCardPic(const engine::TexturePtr& texture);
  void CardUpDown(bool ison);
  void RemapAfterClone(const engine::CloneMap& map) override {
    card = map.Remap(card);
    _cardRi = nullptr;
  }

 private:
  engine::RawImage* _cardRi = nullptr;
};

/*
 * Finds the face's image on first use and keeps it, so later texture changes skip the component
 * lookup.
 */
#include "table/CardItem.h"

void CardItem::SetCardPic(const engine::TexturePtr& texture) {
  if (!_cardRi && card) _cardRi = card->GetComponent<engine::RawImage>();
  if (_cardRi) _cardRi->texture = texture;
}

void CardItem::CardUpDown(bool ison) {
  if (card) card->Rect().anchoredPosition = ison ? engine::Vec2{0, 40} : engine::Vec2{0, 0};
}

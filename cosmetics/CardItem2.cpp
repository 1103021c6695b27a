/*
 * Fills one entry of the card-back list: it sets the pattern image itself and leaves cover, price
 * and click to SetUpPricedItem.
 */
#include "cosmetics/CardItem2.h"

#include "cosmetics/PricedItem.h"

void CardItem2::SetCardItem2(engine::TexturePtr texture, int diamonds, int clickid, CallBack cb) {
  if (ri) ri->texture = std::move(texture);
  SetUpPricedItem(blackPanel, needDimonds, bt, diamonds, clickid, std::move(cb));
}

void CardItem2::RemapAfterClone(const engine::CloneMap& map) {
  ri = map.Remap(ri);
  blackPanel = map.Remap(blackPanel);
  needDimonds = map.Remap(needDimonds);
  bt = map.Remap(bt);
}

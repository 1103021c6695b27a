/*
 * Passes a hair style's widgets to the shared priced-item setup and colours its button by whether
 * the style is chosen.
 */
#include "cosmetics/HairItem.h"

#include "cosmetics/PricedItem.h"

namespace {
// The last byte is the opacity: about 59% for the chosen frame, about 13% for the plain one.
const engine::Color kChosenFrame = engine::Color::FromBytes(244, 196, 48, 150);
const engine::Color kFrame = engine::Color::FromBytes(255, 255, 255, 34);
}  // namespace

void HairItem::SetHairItem(int diamonds, int clickid, CallBack cb) {
  SetUpPricedItem(blackPanel, needDimonds, bt, diamonds, clickid, std::move(cb));
}

void HairItem::SetChosen(bool chosen) {
  if (!bt || !bt->targetGraphic) return;
  // The button's pressed and disabled looks are drawn from its normal colour.
  bt->normalColor = chosen ? kChosenFrame : kFrame;
  bt->targetGraphic->color = bt->normalColor;
}

void HairItem::RemapAfterClone(const engine::CloneMap& map) {
  hairImage = map.Remap(hairImage);
  blackPanel = map.Remap(blackPanel);
  needDimonds = map.Remap(needDimonds);
  bt = map.Remap(bt);
}

#pragma once
// What a hair style and a card back share in their choosers: a price that
// works as a minimum balance. The item is dark and reports "not enough" when
// the balance, read now as the list is built, is below its price.
#include <functional>

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

using PricedItemCallBack = std::function<void(bool enough, int id)>;

void SetUpPricedItem(engine::Node* blackPanel, engine::Text* needDimonds, engine::Button* bt, int diamonds,
                     int clickid, PricedItemCallBack cb);

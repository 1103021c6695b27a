/*
 * Sets an item's cover and its click answer from one comparison, so the two agree; a balance equal
 * to the price is enough.
 */
#include "cosmetics/PricedItem.h"

#include "hubs/ColorHelpers.h"
#include "hubs/DbManager.h"

void SetUpPricedItem(engine::Node* blackPanel, engine::Text* needDimonds, engine::Button* bt, int diamonds,
                     int clickid, PricedItemCallBack cb) {
  const bool show = DbManager::MyDb.Diamond < diamonds;
  if (blackPanel) blackPanel->SetActive(show);
  if (needDimonds) needDimonds->text = GMethod::StrAdd0(diamonds);
  if (!bt) return;
  // Without this, an item set up again would also run its earlier callbacks on a click.
  bt->onClick.RemoveAllListeners();
  bt->onClick.AddListener([cb = std::move(cb), show, clickid] {
    if (cb) cb(!show, clickid);
  });
}

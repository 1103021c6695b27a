#include "cosmetics/CardItem2.h"

#include "cosmetics/ColorHelpers.h"
#include "profile/DbManager.h"

void CardItem2::SetCardItem2(engine::TexturePtr texture, int diamonds, int clickid, CallBack cb) {
  if (ri) ri->texture = std::move(texture);
  const bool show = DbManager::MyDb.Diamond < diamonds;
  if (blackPanel) blackPanel->SetActive(show);
  if (needDimonds) needDimonds->text = GMethod::StrAdd0(diamonds);
  if (!bt) return;
  bt->onClick.RemoveAllListeners();
  bt->onClick.AddListener([cb = std::move(cb), show, clickid] {
    if (cb) cb(!show, clickid);
  });
}

void CardItem2::RemapAfterClone(const engine::CloneMap& map) {
  ri = map.Remap(ri);
  blackPanel = map.Remap(blackPanel);
  needDimonds = map.Remap(needDimonds);
  bt = map.Remap(bt);
}

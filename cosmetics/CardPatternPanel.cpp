/*
 * Shows the card backs as a list and applies the one picked. Load fetches the item template and
 * then the eight textures one by one; ShowPanel builds the list on opening and empties it on
 * closing. A click comes back through CallBack, which stores an affordable pattern or opens the
 * reward offer, then closes the panel.
 */
#include "cosmetics/CardPatternPanel.h"

#include <string>

#include "cosmetics/CardItem2.h"
#include "hubs/DbManager.h"
#include "hubs/GgCtrl.h"
#include "hubs/Panels.h"
#include "hubs/ResManager.h"
#include "hubs/TransformClear.h"
#include "platform/engine/Resources.h"

namespace {
const engine::Color kChosenFrame = engine::Color::FromBytes(244, 196, 48, 150);
}  // namespace

void CardPatternPanel::Start() {
  _cg = node()->GetComponent<engine::PanelGroup>();
  engine::Spawn(Load());
}

void CardPatternPanel::RemapAfterClone(const engine::CloneMap& map) {
  choosedRi = map.Remap(choosedRi);
  content = map.Remap(content);
}

engine::Task<> CardPatternPanel::Load() {
  _itemCard = co_await engine::Resources::LoadTemplateAsync("UI/Card");
  for (size_t k = 0; k < _cardsTexture.size(); ++k)
    _cardsTexture[k] = co_await engine::Resources::LoadTextureAsync("p1/" + std::to_string(k));
  // Read after the textures are in, so a pattern chosen while they were loading is the one shown.
  // A stored id outside 0 to 7 leaves the image as it was.
  const int id = DbManager::MyDb.CardBackPatternId;
  if (choosedRi && id >= 0 && id < 8) choosedRi->texture = _cardsTexture[static_cast<size_t>(id)];
  _loaded = true;
  // Opened before the last pattern arrived: its items showed the ones still
  // missing as blanks; they show every pattern now.
  for (int k = 0; content && k < content->ChildCount() && k < static_cast<int>(_cardsTexture.size()); ++k)
    if (auto* card = content->Child(k)->GetComponent<CardItem2>(); card && card->ri)
      card->ri->texture = _cardsTexture[static_cast<size_t>(k)];
}

void CardPatternPanel::ShowPanel(bool show) {
  GMethod::SetCg(_cg, show);
  if (show) ContentSet();
  else GMethod::TransformClear(content);
}

void CardPatternPanel::ContentSet() {
  // Without the template nothing is built, and a filled list is left as it is, so a second call
  // adds no duplicates.
  if (!content || content->ChildCount() > 0 || !_itemCard) return;
  for (size_t k = 0; k < _cardsTexture.size(); ++k) {
    engine::Node* item = engine::Resources::Instantiate(_itemCard, content);
    if (!item) return;
    item->Rect().localScale = {1, 1};
    // The pattern in use is framed in gold.
    if (static_cast<int>(k) == DbManager::MyDb.CardBackPatternId)
      if (auto* frame = item->GetComponent<engine::Image>()) frame->color = kChosenFrame;
    if (auto* card = item->GetComponent<CardItem2>())
      card->SetCardItem2(_cardsTexture[k], _needDiamonds[k], static_cast<int>(k),
                         [this](bool enough, int id) { CallBack(enough, id); });
  }
}

void CardPatternPanel::CallBack(bool enough, int id) {
  if (enough && id >= 0 && id < 8) {
    if (choosedRi) choosedRi->texture = _cardsTexture[static_cast<size_t>(id)];
    // The id is stored before the save and before the opponents' backs are set, and chosen is
    // raised last, when both are done.
    DbManager::MyDb.CardBackPatternId = id;
    DbManager::ASaveLoadData(true);
    ResManager::OpponentCardsBackPatternSet();
    chosen(id);
  } else {
    GgCtrl::AShowRewardAdPanel(true);
  }
  GMethod::SetCg(_cg, false);
  GMethod::TransformClear(content);
}

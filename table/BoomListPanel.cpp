/*
 * Plays the discard display as one awaitable sequence. WaitBoomAnimation opens the panel, fills it
 * from the row template loaded in Awake, pauses, then awaits CardsMoveToTrash before closing the
 * panel again. The tweens report back through a shared counter, and the sequence goes on once that
 * counter covers the rows that set out.
 */
#include "table/BoomListPanel.h"

#include <memory>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/Panels.h"
#include "hubs/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"
#include "hubs/Motion.h"

void BoomListPanel::Awake() { _boomCards = engine::Resources::LoadTemplate("BoomCards"); }

void BoomListPanel::Start() { _cg = node()->GetComponent<engine::PanelGroup>(); }

engine::Task<bool> BoomListPanel::WaitBoomAnimation(std::vector<int> id4) {
  // False tells CheckBoom that nothing was shown, so it stops there; the panel is not opened for
  // an empty list.
  if (id4.empty()) co_return false;
  GMethod::SetCg(_cg, true);
  GAction::AStatementCardUiSet(-1, false);
  for (int k : id4) {
    engine::Node* row = engine::Resources::Instantiate(_boomCards, boomList);
    if (!row) continue;
    for (int j = 0; j < row->ChildCount(); ++j) {
      // A card id is suit * 16 + rank, so each child moves on by one suit: rank 2 gives ids 2, 18,
      // 34 and 50.
      std::string name = CardName(k + 16 * j);
      engine::Node* card = row->Child(j);
      if (card->ChildCount() > 0)
        if (auto* face = card->Child(0)->GetComponent<engine::RawImage>()) face->texture = GVar::CardRes[name];
      engine::Log::Write("id8=" + name);
    }
  }
  co_await engine::Delay(1000);
  co_await CardsMoveToTrash();
  GMethod::SetCg(_cg, false);
  co_return true;
}

engine::Task<> BoomListPanel::CardsMoveToTrash() {
  auto& tweens = engine::Engine::Active()->Tweening();
  // Taken before the loop, because moving rows to the trash icon shrinks the list while it is
  // being walked.
  const int count = boomList->ChildCount();
  // Shared with the tween callbacks, which each hold a reference of their own, so the counter
  // lasts as long as the last of them.
  auto arrived = std::make_shared<int>(0);
  engine::NodeRef trash(trashIcon);
  for (int i = 0; i < count; ++i) {
    // The previous row has already changed parent, so the next one is at index 0 again.
    engine::Node* row = boomList->Child(0);
    row->SetParent(trashIcon, true);
    engine::Vec2 target = trashIcon->WorldPosition() - engine::Vec2{25, 0};
    engine::NodeRef rowRef(row);
    if (GMethod::ReduceMotion()) {
      // The row fades where it stands; the bin still sounds as it lands.
      GMethod::FlyOrFade(row, target, {0.2f, 0.2f}, _moveTime, [arrived, rowRef] {
        SoundManager::APalySound(SoundManager::SoundId::Recycle);
        ++*arrived;
        if (engine::Node* r = rowRef.Get()) r->Destroy();
      });
      // Skips the two tweens below; otherwise the row would be counted twice.
      continue;
    }
    tweens.Scale(row, {0.2f, 0.2f}, _moveTime, {engine::kDefaultEase, [trash] {
                   SoundManager::APalySound(SoundManager::SoundId::Recycle);
                   engine::Node* icon = trash.Get();
                   if (!icon) return;
                   auto& t = engine::Engine::Active()->Tweening();
                   t.Scale(icon, {1.2f, 1.2f}, 0.25f, {engine::kDefaultEase, [trash] {
                             if (engine::Node* again = trash.Get())
                               engine::Engine::Active()->Tweening().Scale(again, {1, 1}, 0.25f);
                           }});
                 }});
    tweens.Move(row, target, _moveTime, {engine::kDefaultEase, [arrived, rowRef] {
                  ++*arrived;
                  if (engine::Node* r = rowRef.Get()) r->Destroy();
                }});
  }
  // With no rows count is 0, so the condition holds at once.
  auto allArrived = [arrived, count] { return *arrived >= count; };
  co_await engine::WaitUntil(allArrived);
  co_await engine::Delay(600);
}

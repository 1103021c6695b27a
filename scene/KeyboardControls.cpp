/*
 * Registers one unhandled-key listener that offers each key to the round history first, then to
 * the panels or the table. The listener's captured pointer keeps the cursor alive between presses,
 * and the cursor's place is fitted to the hand again whenever it is marked.
 */
#include "scene/KeyboardControls.h"

#include <algorithm>
#include <memory>

#include "platform/ui/EventSystem.h"
#include "scene/SceneKit.h"
#include "table/CardItem.h"
#include "table/Main.h"
#include "table/MyButton.h"

namespace scene {
namespace {

// The card under the keyboard cursor gets a gold outline.
struct Cursor {
  int index = 0;
  engine::NodeRef marked;
};

// The index is clamped, not wrapped: with 5 live cards, Right at 4 gives 5 and returns to 4.
void Mark(Cursor& cursor, engine::Node* hand) {
  if (engine::Node* old = cursor.marked.Get())
    if (auto* shadow = old->GetComponent<engine::Shadow>()) shadow->effectColor = {0, 0, 0, 0.35f};
  cursor.marked = engine::NodeRef{};
  int live = 0;
  for (int i = 0; i < hand->ChildCount(); ++i) live += hand->Child(i)->IsDestroyed() ? 0 : 1;
  // Must come before the clamp, whose upper bound would be -1 for an empty hand.
  if (live == 0) return;
  cursor.index = std::clamp(cursor.index, 0, live - 1);
  for (int i = 0, k = 0; i < hand->ChildCount(); ++i) {
    engine::Node* card = hand->Child(i);
    if (card->IsDestroyed()) continue;
    // `k` counts live cards only: with children destroyed, A, B, index 1 marks B.
    if (k++ != cursor.index) continue;
    engine::Node* face = card->ChildCount() ? card->Child(0) : nullptr;
    if (!face) return;
    if (auto* shadow = face->GetComponent<engine::Shadow>()) {
      shadow->effectColor = colors::kGold;
      cursor.marked = engine::NodeRef(face);
    }
    return;
  }
}

}  // namespace

void InstallKeyboardControls(GameScene& s) {
  auto cursor = std::make_shared<Cursor>();
  Main* table = s.table.main;
  auto closers = s.closers;
  MyButton* start = s.table.startButton;
  // Copied now, so it must be set before this call; `closers` is shared, so panels added later
  // still count.
  auto historyKeys = s.historyKeys;
  engine::EventSystem::UnhandledKey().Add([=](const std::string& key) {
    if (historyKeys && historyKeys(key)) return;
    if (key == "Escape") {
      // Blocking raycasts is the sign of an open panel; one press closes only the last registered
      // of these.
      for (auto it = closers->rbegin(); it != closers->rend(); ++it)
        if (it->group && it->group->blocksRaycasts) { it->close(); return; }
      return;
    }
    if (key == "Return" || key == "Enter") {
      if (!table->GameInProgress()) { start->Press(); return; }
      if (table->HumanMayAct()) table->Chupai();
      return;
    }
    if (!table->HumanMayAct()) return;
    engine::Node* hand = table->cardsList;
    if (key == "Left") { --cursor->index; Mark(*cursor, hand); }
    else if (key == "Right") { ++cursor->index; Mark(*cursor, hand); }
    else if (key == "Space" || key == "Up" || key == "Down") {
      // Marking first refits the cursor to cards laid since; the button sits on the card, the
      // marked face's parent.
      Mark(*cursor, hand);
      if (engine::Node* face = cursor->marked.Get())
        if (auto* button = face->Parent()->GetComponent<MyButton>()) button->Press();
    } else if (key == "C" || key == "c") {
      engine::Spawn(table->CheckButtonClick());
    } else if (key == "X" || key == "x") {
      table->QxChupai();
    }
  });
}

}  // namespace scene

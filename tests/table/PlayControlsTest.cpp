// The round's history from the keyboard, and what reduced motion leaves
// still on the table.
#include <gtest/gtest.h>

#include <map>

#include "hubs/GVar.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PanelGroup.h"
#include "shell/PlaySettings.h"
#include "table/Main.h"
#include "table/MyButton.h"
#include "tests/table/GameHarness.h"

namespace {

void Key(const std::string& key) { engine::EventSystem::UnhandledKey()(key); }

TEST(HistoryKeys, HOpensTheHistoryArrowsScrollItAndEscapeClosesIt) {
  GameHarness game(4, /*autoplay=*/true);
  game.Start();
  game.AdvanceMs(60000);
  engine::Node* panel = game.Engine().Root().Find("SafeArea/BannerPanel/Overlay/HistoryPanel");
  ASSERT_NE(panel, nullptr);
  auto* group = panel->GetComponent<engine::PanelGroup>();
  engine::Node* content = panel->Find("Box/View/Content");
  // Stop the automatic player so nothing but the keys moves the table.
  game.autoPlayer->SetEnabled(false);
  Key("H");
  game.Frames(3);
  ASSERT_TRUE(group->blocksRaycasts);
  ASSERT_GT(content->ChildCount(), 10) << "a minute of play fills more than the view";
  // Opened on the newest lines; Up goes back towards the first.
  const float atLatest = content->Rect().anchoredPosition.y;
  EXPECT_GT(atLatest, 0);
  Key("Up");
  EXPECT_LT(content->Rect().anchoredPosition.y, atLatest);
  Key("PageDown");
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, atLatest);
  // The table behind the history does not take the arrows.
  std::vector<bool> selected;
  Main& table = game.Table();
  for (int i = 0; i < table.cardsList->ChildCount(); ++i)
    if (auto* b = table.cardsList->Child(i)->GetComponent<MyButton>()) selected.push_back(b->isOn);
  Key("Space");
  Key("Down");
  std::vector<bool> after;
  for (int i = 0; i < table.cardsList->ChildCount(); ++i)
    if (auto* b = table.cardsList->Child(i)->GetComponent<MyButton>()) after.push_back(b->isOn);
  EXPECT_EQ(after, selected);
  Key("Escape");
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST(ReduceMotion, LaidCardsFadeWhereTheyLieAndGroupsDoNotTurn) {
  GameHarness game(5, /*autoplay=*/true);
  PlaySettings::SetReduceMotion(true);
  game.Start();
  bool sawFlight = false, sawFade = false;
  std::map<const engine::Node*, std::pair<engine::Vec2, float>> letGoAt;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    game.Frames(1);
    for (engine::Node* area : GVar::OutCardsListContentsObj)
      for (int i = 0; area && i < area->ChildCount(); ++i)
        ASSERT_EQ(area->Child(i)->Rect().rotationX, 0) << "frame " << frame;
    engine::Node* flying = GVar::TempList;
    // A group gone from the flight frees its address for a later one.
    std::map<const engine::Node*, std::pair<engine::Vec2, float>> stillFlying;
    for (int i = 0; flying && i < flying->ChildCount(); ++i) {
      engine::Node* group = flying->Child(i);
      if (group->IsDestroyed()) continue;
      sawFlight = true;
      if (auto* fade = group->GetComponent<engine::PanelGroup>(); fade && fade->alpha < 0.5f) sawFade = true;
      // Where it was let go, at the size it had, only fading.
      auto at = letGoAt.find(group);
      if (at != letGoAt.end()) {
        ASSERT_FLOAT_EQ(group->WorldPosition().x, at->second.first.x) << "frame " << frame;
        ASSERT_FLOAT_EQ(group->WorldPosition().y, at->second.first.y) << "frame " << frame;
        ASSERT_FLOAT_EQ(group->Rect().localScale.x, at->second.second) << "frame " << frame;
      }
      stillFlying[group] = at != letGoAt.end() ? at->second
                                               : std::pair{group->WorldPosition(), group->Rect().localScale.x};
    }
    letGoAt = std::move(stillFlying);
  }
  EXPECT_TRUE(sawFlight);
  EXPECT_TRUE(sawFade);
}

}  // namespace

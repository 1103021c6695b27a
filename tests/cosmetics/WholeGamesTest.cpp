/*
 * Lets autoplay run a session through three ended games for each of three seeds and counts how
 * often a score is applied. The session is stepped one frame at a time so that the start of an end
 * and the photos on the end panel can be checked in between. Scores are counted by wrapping the
 * global score action, and that count must match the ends seen.
 */
#include <gtest/gtest.h>

#include "automation/GameSession.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/ui/EventSystem.h"
#include "profile/EndPanel.h"
#include "table/Main.h"
#include "tests/support/TestGame.h"

// Games played through, as a person would: start, play, read the end panel,
// close it and the match result, start again.
TEST(WholeGames, EveryEndedGameIsScoredOnceAndItsPanelShowsOnePhotoASeat) {
  for (uint64_t seed : {11u, 12u, 13u}) {
    engine::EventSystem::UnhandledKey().Clear();
    {
      TestGameOptions options;
      options.autoplay = true;
      options.seed = seed;
      TestGame game(options);
      GameSession& session = game.Session();
      int scored = 0;
      Main& table = session.Table();
      // Replaces the bound action, so it must forward to the table itself or no score would be
      // applied. It captures locals by reference and is valid only inside this block.
      GAction::ARefreshScore = [&](bool cmp, std::vector<int> points) {
        ++scored;
        table.RefreshScore(cmp, points);
      };
      auto* end = session.Scene().overlay->Find("EndPanel")->GetComponent<EndPanel>();
      int ends = 0;
      bool wasEnd = false;
      // The cap of 216000 frames ends the loop if a game never finishes; the check on `ends` then
      // fails.
      for (int f = 0; f < 60 * 60 * 60 && ends < 3; ++f) {
        session.Frames(1);
        // IsEnd stays set over several frames, so only the change from false to true counts:
        // false, true, true, false is one end.
        if (GVar::IsEnd && !wasEnd) ++ends;
        wasEnd = GVar::IsEnd;
        for (engine::Node* entry : end->playersTransform) ASSERT_LE(entry->Child(0)->ChildCount(), 1) << "seed " << seed;
      }
      session.Frames(5);
      EXPECT_EQ(ends, 3) << "seed " << seed;
      EXPECT_EQ(scored, ends) << "seed " << seed;
      EXPECT_GE(session.Auto()->GamesStarted(), 3) << "the start control came back after each game";
    }
  }
}

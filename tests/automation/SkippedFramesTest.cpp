// The headless clock that skips idle frames plays the same games as the one
// that runs every frame: whole seeded games with the automatic player, the
// table's state, the node tree and the random source compared at every
// seat's action, and the profile at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdTime.h"
#include "automation/GameSession.h"
#include "automation/Reports.h"
#include "hubs/GAction.h"
#include "hubs/TableEvent.h"
#include "platform/engine/Random.h"
#include "table/Main.h"
#include "tests/support/TempDataDir.h"

namespace {

struct Played {
  std::vector<std::string> actions;  // one line per seat's action
  std::string end;                   // the state, the profile and the random source at the end
  uint64_t framesRun = 0;            // frames the engine really ran
};

// The draw count runs on across sessions, so each session counts from its own start.
std::string RandomSource(uint64_t drawsBefore) {
  engine::Random::Snapshot random = engine::Random::Save();
  return std::to_string(random.draws - drawsBefore) + " draws, generator " + random.generator;
}

nlohmann::json StateOf(GameSession& session, uint64_t drawsBefore) {
  nlohmann::json state = report::State(session);
  state["random"]["draws"] = state["random"]["draws"].get<uint64_t>() - drawsBefore;
  return state;
}

Played Play(uint64_t seed, int games, bool keepRound, bool skipIdleFrames) {
  TempDataDir dir(skipIdleFrames ? "-skip" : "-every");
  SessionSetup setup;
  setup.dataDir = dir.Path();
  setup.seed = seed;
  setup.autoplay = true;
  setup.autoThinkMs = 100;
  setup.logToFile = false;
  setup.keepRound = keepRound;
  setup.startScene = false;  // the deal at the start is an action too
  setup.skipIdleFrames = skipIdleFrames;
  // The advert pacing stamps the wall clock into the preferences: a fixed one.
  AdTime::SetClock([] { return AdTime::LocalTime{2026, 3, 1, 12, 0, 0}; });
  GameSession session(setup);
  const uint64_t drawsBefore = engine::Random::DrawCount();
  Played played;
  int ended = 0;
  auto token = GAction::ATableEvent.Add([&](const TableEvent& e) {
    if (e.kind == TableEvent::Kind::GameEnd) ++ended;
    nlohmann::json line = {{"kind", static_cast<int>(e.kind)}, {"seat", e.seat}, {"cards", e.cards},
                           {"state", StateOf(session, drawsBefore)}, {"random", RandomSource(drawsBefore)},
                           {"table", report::Tree(*session.Scene().table.main->node())}};
    played.actions.push_back(line.dump());
  });
  session.StartScene();
  const uint64_t limit = 60ull * 60 * 20 * static_cast<uint64_t>(games);
  while (ended < games && session.Engine().FrameCount() < limit) {
    session.StepToWork(static_cast<int64_t>(limit - session.Engine().FrameCount()));
    ++played.framesRun;
  }
  // Long enough for the end panel, the scoring and the saves after the last game.
  session.AdvanceMs(5000);
  GAction::ATableEvent.Remove(token);
  AdTime::ResetClock();
  played.end = StateOf(session, drawsBefore).dump() + "\n" + RandomSource(drawsBefore);
  return played;
}

// Where two long lines part, with a little of each around it.
std::string Difference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = at > 120 ? at - 120 : 0;
  return "at " + std::to_string(at) + ":\n  every frame: " + a.substr(from, 240) + "\n  skipping:    " + b.substr(from, 240);
}

TEST(SkippedFrames, PlayTheSameGamesAsEveryFrame) {
  struct Case { uint64_t seed; int games; bool keepRound; };
  for (const Case& c : {Case{1, 3, false}, Case{7, 2, true}, Case{23, 3, false}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    Played every = Play(c.seed, c.games, c.keepRound, false);
    Played skipped = Play(c.seed, c.games, c.keepRound, true);
    ASSERT_GT(every.actions.size(), 20u);
    ASSERT_EQ(every.actions.size(), skipped.actions.size());
    for (size_t i = 0; i < every.actions.size(); ++i) ASSERT_TRUE(every.actions[i] == skipped.actions[i]) << "action " << i << " " << Difference(every.actions[i], skipped.actions[i]);
    EXPECT_TRUE(every.end == skipped.end) << Difference(every.end, skipped.end);
    // Skipping is the point: most frames of a game change nothing.
    EXPECT_LT(skipped.framesRun * 2, every.framesRun);
  }
}

}  // namespace

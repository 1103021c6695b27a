// The system's lifecycle events, sent through the headless protocol as a
// phone or the desktop's window sends them.
#include <gtest/gtest.h>

#include "automation/Protocol.h"
#include "hubs/DbManager.h"
#include "hubs/SoundManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "tests/automation/AppProcess.h"

using nlohmann::json;

namespace {

// The log stays out of the data directory, so the tests read it from memory through Logged. Two
// sessions given the same directory share one profile file, which is how a restart is played here.
SessionSetup SessionIn(const ScratchDir& dir) {
  SessionSetup setup;
  setup.dataDir = dir.path.string();
  setup.seed = 3;
  setup.logToFile = false;
  return setup;
}

json Send(Protocol& protocol, const std::string& event) {
  return json::parse(protocol.HandleLine(json{{"cmd", "lifecycle"}, {"event", event}}.dump()));
}

// Compares whole lines, so an entry with anything before or after the expected words does not
// count.
bool Logged(const std::string& line) {
  for (auto& l : engine::Log::All())
    if (l == line) return true;
  return false;
}

// The event's name also goes into the scratch directory, the expected log line and the test's own
// name, so each row needs a different one made of letters and digits.
struct LifecycleCase {
  const char* event;
  bool saves;         // the profile is on disk afterwards
  bool inBackground;  // from the foreground
};

// The plain TESTs below can share this name because the parameterised suite is registered under
// its prefix, as Events/LifecycleEvents.
class LifecycleEvents : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleEvents, LeavingSavesTheProfileAndTheBackgroundIsSilent) {
  const LifecycleCase& c = GetParam();
  ScratchDir dir(std::string("bt-lifecycle-") + c.event);
  {
    // The block ends this session before the second one opens the same directory. DbManager::MyDb
    // is static and outlives both.
    GameSession session(SessionIn(dir));
    Protocol protocol(session);
    session.Frames(2);
    DbManager::MyDb.Diamond = 41;  // changed in memory, not yet saved
    json reply = Send(protocol, c.event);
    ASSERT_EQ(reply["ok"], true) << reply;
    EXPECT_EQ(reply["inBackground"], c.inBackground);
    EXPECT_EQ(reply["soundPaused"], c.inBackground);
    EXPECT_EQ(Logged(std::string("Lifecycle: ") + c.event + ", profile saved"), c.saves);
    // Discards what has sounded so far, so that the count below is of the one Shuffle alone.
    engine::Audio::TakePlayed();
    SoundManager::APalySound(SoundManager::SoundId::Shuffle);
    EXPECT_EQ(engine::Audio::TakePlayed().size(), c.inBackground ? 0u : 1u);
    DbManager::MyDb.Diamond = 0;  // what the next start reads is the file's
  }
  // With 0 left in memory, 41 can only come from the file. An event that does not save must leave
  // the file's 0.
  GameSession again(SessionIn(dir));
  EXPECT_EQ(DbManager::MyDb.Diamond, c.saves ? 41 : 0);
}

// A phone sends willEnterBackground first, and the save belongs to that step, so
// didEnterBackground alone leaves 41 unsaved. quitRequested saves but keeps the sound on.
INSTANTIATE_TEST_SUITE_P(Events, LifecycleEvents,
                         ::testing::Values(LifecycleCase{"willEnterBackground", true, true},
                                           LifecycleCase{"didEnterBackground", false, true},
                                           LifecycleCase{"terminating", true, true},
                                           LifecycleCase{"quitRequested", true, false},
                                           LifecycleCase{"lowMemory", false, false},
                                           LifecycleCase{"didEnterForeground", false, false}),
                         [](const auto& info) { return std::string(info.param.event); });

// Only didEnterForeground ends the background: after willEnterForeground the reply must still say
// true.
TEST(LifecycleEvents, TheForegroundBringsSoundBackAndAWrongNameIsAnError) {
  ScratchDir dir("bt-lifecycle-return");
  GameSession session(SessionIn(dir));
  Protocol protocol(session);
  EXPECT_EQ(Send(protocol, "willEnterBackground")["inBackground"], true);
  EXPECT_EQ(Send(protocol, "didEnterBackground")["inBackground"], true);
  EXPECT_EQ(Send(protocol, "willEnterForeground")["inBackground"], true);
  json back = Send(protocol, "didEnterForeground");
  EXPECT_EQ(back["inBackground"], false);
  EXPECT_EQ(back["soundPaused"], false);
  engine::Audio::TakePlayed();
  SoundManager::APalySound(SoundManager::SoundId::Pa);
  EXPECT_EQ(engine::Audio::TakePlayed().size(), 1u);
  json wrong = Send(protocol, "sleep");
  EXPECT_EQ(wrong["ok"], false);
  EXPECT_NE(wrong["error"].get<std::string>().find("\"sleep\" is no lifecycle event"), std::string::npos);
}

// The real program: what the window's close sends reaches the profile file.
TEST(LifecycleEvents, TheProgramSavesWhenAskedToQuit) {
  ScratchDir dir("bt-lifecycle-program");
  AppProcess app({"--headless", "--seed", "2", "--data-dir", dir.path.string()});
  EXPECT_EQ(app.Send(R"({"cmd":"lifecycle","event":"quitRequested"})")["ok"], true);
  EXPECT_EQ(app.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(app.Wait(), 0);
  // Read after Wait, when the process has exited and writes no more to its log.
  EXPECT_NE(ReadFile(dir.path / "game.log").find("Lifecycle: quitRequested, profile saved"), std::string::npos);
}

}  // namespace

// The play settings, the round's history and the statistics as a script
// sees them: set by taps, reported by `state`.
#include <gtest/gtest.h>

#include "automation/Protocol.h"
#include "hubs/ComLevel.h"
#include "tests/automation/AppProcess.h"

using nlohmann::json;

namespace {

// The think time matters only when autoplay is on; it is kept short so that whole rounds take few
// frames.
SessionSetup SessionFor(const ScratchDir& dir, uint64_t seed, bool autoplay) {
  SessionSetup setup;
  setup.dataDir = dir.path.string();
  setup.seed = seed;
  setup.autoplay = autoplay;
  setup.autoThinkMs = 100;
  setup.logToFile = false;
  return setup;
}

json Ask(Protocol& protocol, const json& request) { return json::parse(protocol.HandleLine(request.dump())); }
json State(Protocol& protocol) { return Ask(protocol, {{"cmd", "state"}}); }
// True only when the named node itself took the click; a tap that lands on something lying over it
// gives false. A reply without the field reads as null, which is also not true.
bool Tap(Protocol& protocol, const std::string& path) {
  return Ask(protocol, {{"cmd", "tap"}, {"path", path}})["tookIt"] == true;
}

// Where the scene hangs the table and its panels.
const std::string kScene = "SafeArea/BannerPanel/";
// Must stay below kScene: globals of one source file are initialised in order, and this one is
// built from the other.
const std::string kRows = kScene + "Overlay/OptionPanel/Box/Rows/";

TEST(PlayProtocol, SettingsAreSetByTapsAndReportedByState) {
  ScratchDir dir("bt-play-settings");
  GameSession session(SessionFor(dir, 3, false));
  Protocol protocol(session);
  json before = State(protocol)["GSave"];
  EXPECT_EQ(before["GameSpeed"], 0);
  EXPECT_EQ(before["timeScale"], 1.0);
  EXPECT_EQ(before["SoundVolume"], 100);
  ASSERT_TRUE(Tap(protocol, kScene + "Overlay/TopBar/Settings"));
  // The rows settle into their list as the panel opens.
  Ask(protocol, {{"cmd", "advance"}, {"ms", 300}});
  // The option's number is what GameSpeed stores, not the factor: Option2 gives GameSpeed 2 and a
  // timeScale of 4.
  ASSERT_TRUE(Tap(protocol, kRows + "Speed/Control/Option2"));
  // Each tap on Minus takes off 10, so two of them bring the volume from 100 to 80.
  ASSERT_TRUE(Tap(protocol, kRows + "Volume/Control/Minus"));
  ASSERT_TRUE(Tap(protocol, kRows + "Volume/Control/Minus"));
  ASSERT_TRUE(Tap(protocol, kRows + "Mute/Control/Switch"));
  ASSERT_TRUE(Tap(protocol, kRows + "ReduceMotion/Control/Switch"));
  ASSERT_TRUE(Tap(protocol, kRows + "FourColourDeck/Control/Switch"));
  json after = State(protocol);
  EXPECT_EQ(after["GSave"]["GameSpeed"], 2);
  EXPECT_EQ(after["GSave"]["timeScale"], 4.0);
  EXPECT_EQ(after["GSave"]["SoundVolume"], 80);
  EXPECT_EQ(after["GSave"]["SoundMute"], true);
  EXPECT_EQ(after["GSave"]["ReduceMotion"], true);
  EXPECT_EQ(after["GSave"]["FourColourDeck"], true);
  // Stored under keys of their own, beside the language's.
  EXPECT_EQ(after["prefs"]["GAME_SPEED"], 2);
  EXPECT_EQ(after["prefs"]["SOUND_VOLUME"], 80);
  // The preference holds the switch as the number 1, while GSave reports it as true.
  EXPECT_EQ(after["prefs"]["FOUR_COLOUR_DECK"], 1);
  ASSERT_TRUE(Tap(protocol, kRows + "FourColourDeck/Control/Switch"));
  ASSERT_TRUE(Tap(protocol, kRows + "Speed/Control/Option0"));
  EXPECT_EQ(State(protocol)["GSave"]["timeScale"], 1.0);
}

// The choice must show in three places: the setting, its stored preference and the level of seats
// 1 and 2, the computer's. The second session opens the same directory after the first has ended.
TEST(PlayProtocol, DifficultyIsChosenByATapKeptAndPlayedByBothComputerSeats) {
  ScratchDir dir("bt-play-difficulty");
  {
    GameSession session(SessionFor(dir, 3, false));
    Protocol protocol(session);
    EXPECT_EQ(State(protocol)["GSave"]["Difficulty"], 0);
    EXPECT_EQ(ComLevels::seat[1], ComLevel::Normal) << "the game's own tables unless chosen";
    ASSERT_TRUE(Tap(protocol, kScene + "Overlay/TopBar/Settings"));
    Ask(protocol, {{"cmd", "advance"}, {"ms", 300}});
    ASSERT_TRUE(Tap(protocol, kRows + "Difficulty/Control/Option1"));
    json after = State(protocol);
    EXPECT_EQ(after["GSave"]["Difficulty"], 1);
    EXPECT_EQ(after["prefs"]["COM_LEVEL"], 1);
    EXPECT_EQ(ComLevels::seat[1], ComLevel::Hard);
    EXPECT_EQ(ComLevels::seat[2], ComLevel::Hard);
  }
  GameSession again(SessionFor(dir, 3, false));
  EXPECT_EQ(ComLevels::seat[1], ComLevel::Hard) << "the choice survives a restart";
  EXPECT_EQ(ComLevels::seat[2], ComLevel::Hard);
}

// The table after every frame that changed it, until the game ends.
std::vector<json> TableStates(uint64_t seed, int speedOption) {
  // Each speed gets its own directory, so neither run starts from the settings or the round the
  // other one stored.
  ScratchDir dir("bt-play-speed-" + std::to_string(speedOption));
  GameSession session(SessionFor(dir, seed, true));
  Protocol protocol(session);
  // The scene settles before its controls take taps.
  Ask(protocol, {{"cmd", "advance"}, {"ms", 300}});
  // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(Tap(protocol, kScene + "Overlay/TopBar/Settings"));
  Ask(protocol, {{"cmd", "advance"}, {"ms", 300}});
  Tap(protocol, kRows + "Speed/Control/Option" + std::to_string(speedOption));
  Tap(protocol, kScene + "Overlay/OptionPanel/Box/Close");
  // Also covers the tap on the speed option, whose own result is not looked at.
  EXPECT_EQ(State(protocol)["GSave"]["GameSpeed"], speedOption);
  std::vector<json> states;
  // One frame per step, so that no table is skipped between two looks. The limit is 72,000 frames,
  // 20 minutes at 60 frames a second.
  for (int frame = 0; frame < 60 * 60 * 20; ++frame) {
    Ask(protocol, {{"cmd", "frames"}, {"n", 1}});
    json gvar = State(protocol)["GVar"];
    json table{{"hands", gvar["PlayersCardsList"]},
               {"pile", gvar["AllOutCardsList"]},
               {"statement", gvar["PreviousPlayerStatementCards"]}};
    // Only a change is recorded, so a table that stands for many frames at one speed and few at
    // the other is one entry in both lists. That is what makes the lists comparable.
    if (states.empty() || states.back() != table) states.push_back(table);
    // IsEnd can be true before the first deal as well, so the end counts only once the table has
    // changed.
    if (gvar["IsEnd"] == true && states.size() > 1) break;
  }
  return states;
}

TEST(PlayProtocol, TheSameSeededGamePassesThroughTheSameStatesAtNormalAndFastSpeed) {
  std::vector<json> normal = TableStates(25, 0);
  std::vector<json> fast = TableStates(25, 1);
  // Two runs that never got going would also be equal; this makes sure that a game was played.
  ASSERT_GT(normal.size(), 10u);
  EXPECT_EQ(fast, normal);
}

TEST(PlayProtocol, AScriptedCheckIsListedInTheHistory) {
  ScratchDir dir("bt-play-history");
  GameSession session(SessionFor(dir, 5, false));
  Protocol protocol(session);
  ASSERT_TRUE(Tap(protocol, kScene + "Table/StartPanel/Start"));
  bool checked = false;
  // At 250 ms a step, the human gets at most 100 seconds of game time to reach a check.
  for (int step = 0; step < 400 && !checked; ++step) {
    Ask(protocol, {{"cmd", "advance"}, {"ms", 250}});
    json state = State(protocol);
    if (state["table"]["HumanMayAct"] != true) continue;
    // A first element of 0 or more means a statement stands and can be checked. Below that the
    // human opens the round, so the other branch plays a card instead.
    if (state["GVar"]["PreviousPlayerStatementCards"][0].get<int>() >= 0) {
      ASSERT_TRUE(Tap(protocol, kScene + "Table/Controls/Check"));
      checked = true;
    } else {
      json hand = state["table"]["hand"];
      ASSERT_FALSE(hand.empty());
      // The last card has nothing lying over it, so a tap on its centre reaches it. Play then
      // opens the chooser, and rank 4 is declared whatever the card is.
      Tap(protocol, hand[hand.size() - 1]["path"]);
      Tap(protocol, kScene + "Table/Controls/Play");
      Tap(protocol, kScene + "Overlay/StatementChooser/Box/Content/Rank4");
    }
  }
  ASSERT_TRUE(checked);
  Ask(protocol, {{"cmd", "advance"}, {"ms", 100}});
  json state = State(protocol);
  const std::string me = state["DbManager"]["MyDb"]["PlayerName"][0];
  // The check falls on seat 2, the seat that plays before the human.
  const std::string them = state["DbManager"]["MyDb"]["PlayerName"][2];
  bool listed = false;
  // The line must begin with the names; what follows the colon depends on how the check came out.
  for (const std::string line : state["history"])
    listed = listed || line.rfind(me + " checks " + them + ": ", 0) == 0;
  EXPECT_TRUE(listed) << state["history"].dump(1);
  // The opening play of the round is there too, as the table saw it.
  EXPECT_NE(state["history"][0].get<std::string>().find(" as "), std::string::npos) << state["history"].dump(1);
}

TEST(PlayProtocol, AScriptedRoundIsCountedOnceInTheStatistics) {
  ScratchDir dir("bt-play-stats");
  GameSession session(SessionFor(dir, 12, true));
  Protocol protocol(session);
  EXPECT_EQ(State(protocol)["statistics"]["RoundsPlayed"], 0);
  json state;
  // Looks every 6 frames, so the loop stops soon after the count changes, while the ended table
  // can still be read. The limit is 18,000 frames, 5 minutes at 60 frames a second.
  for (int step = 0; step < 3000; ++step) {
    Ask(protocol, {{"cmd", "frames"}, {"n", 6}});
    state = State(protocol);
    if (state["statistics"]["RoundsPlayed"] != 0) break;
  }
  ASSERT_EQ(state["statistics"]["RoundsPlayed"], 1);
  ASSERT_EQ(state["GVar"]["IsEnd"], true);
  // The winner is the one with no cards left, so seat 0's hand tells whether RoundsWon should be 1
  // or 0.
  const bool humanWon = state["GVar"]["PlayersCardsList"][0].empty();
  EXPECT_EQ(state["statistics"]["RoundsWon"], humanWon ? 1 : 0);
  // The end panel scores the round, the automatic player closes it and
  // deals again: nothing of that counts the round a second time.
  Ask(protocol, {{"cmd", "advance"}, {"ms", 4000}});
  EXPECT_EQ(State(protocol)["statistics"]["RoundsPlayed"], 1);
}

}  // namespace

// The protocol and the soak's checks inside the test process, on the same
// scene the program runs.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "automation/GameChecks.h"
#include "automation/Protocol.h"
#include "automation/Soak.h"
#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "scene/GameScene.h"
#include "tests/automation/AppProcess.h"

using nlohmann::json;

namespace {

// Leaves autoplay off unless asked for, so that in the protocol tests only the requests act for
// the human.
SessionSetup SessionFor(const ScratchDir& dir, uint64_t seed, bool autoplay = false) {
  SessionSetup setup;
  setup.dataDir = dir.path.string();
  setup.seed = seed;
  setup.autoplay = autoplay;
  setup.autoThinkMs = 100;
  setup.logToFile = false;
  return setup;
}

// Takes the raw line and not a json value, so that a test can also send text that does not parse.
json Ask(Protocol& protocol, const std::string& line) { return json::parse(protocol.HandleLine(line)); }

}  // namespace

TEST(Protocol, EveryBadRequestIsAnsweredWithAnErrorAndTheSessionGoesOn) {
  ScratchDir dir("bt-protocol-errors");
  GameSession session(SessionFor(dir, 1));
  Protocol protocol(session);
  struct Case {
    const char* line;
    const char* error;
  };
  // Each row pairs a request with a piece of the expected error, usually the field, path or value
  // at fault. The rows go from text that is no JSON, through missing or mistyped fields, to
  // commands that are well formed but cannot be carried out, such as a screenshot in a session
  // without a renderer.
  const Case cases[] = {
      {"{\"cmd\":", "not JSON"},
      {"[1,2]", "JSON object"},
      {"{\"ms\":5}", "\"cmd\""},
      {"{\"cmd\":\"dance\"}", "unknown command \"dance\""},
      {"{\"cmd\":\"advance\",\"ms\":-1}", "\"ms\""},
      {"{\"cmd\":\"frames\",\"n\":\"ten\"}", "\"n\""},
      {"{\"cmd\":\"tap\",\"path\":\"SafeArea/BannerPanel/Table/Nowhere\"}", "SafeArea/BannerPanel/Table/Nowhere"},
      {"{\"cmd\":\"tap\",\"path\":\"\"}", "no node"},
      {"{\"cmd\":\"click\",\"x\":3}", "\"y\""},
      {"{\"cmd\":\"drag\",\"from\":[1],\"to\":[2,3]}", "\"from\""},
      {"{\"cmd\":\"tree\",\"path\":\"Nope\"}", "Nope"},
      {"{\"cmd\":\"draws\",\"values\":[1,\"x\"]}", "integers"},
      {"{\"cmd\":\"deal\",\"order\":[\"4D\"]}", "4D"},
      {"{\"cmd\":\"screenshot\",\"path\":\"a.png\"}", "renderer unavailable"},
  };
  for (const Case& c : cases) {
    json reply = Ask(protocol, c.line);
    EXPECT_EQ(reply["ok"], false) << c.line;
    EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << reply;
  }
  // The id comes back unchanged, so a script can match replies to requests.
  json reply = Ask(protocol, R"({"cmd":"frames","n":2,"id":"after the errors"})");
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["id"], "after the errors");
  // Exactly 2: none of the refused requests, the negative advance and the "ten" frames among them,
  // may have moved the game.
  EXPECT_EQ(reply["frame"], 2);
  EXPECT_FALSE(protocol.QuitRequested());
  // Quit is answered like any other command and only raises a flag; ending the loop is left to
  // whoever feeds the lines.
  EXPECT_EQ(Ask(protocol, R"({"cmd":"quit"})")["ok"], true);
  EXPECT_TRUE(protocol.QuitRequested());
}

// A tap aims at the centre of the named node and the topmost node there takes it. In the fanned
// hand the centre of card 0 lies under card 1, so card 1 is raised, tookIt is false and clicked
// names the card that was really hit.
TEST(Protocol, ATapOnAHandCardsCentreGoesToTheCardLyingOverIt) {
  ScratchDir dir("bt-protocol-cover");
  GameSession session(SessionFor(dir, 4));
  Protocol protocol(session);
  ASSERT_EQ(Ask(protocol, R"({"cmd":"tap","path":"SafeArea/BannerPanel/Table/StartPanel/Start"})")["tookIt"], true);
  Ask(protocol, R"({"cmd":"advance","ms":2000})");
  json hand = Ask(protocol, R"({"cmd":"state"})")["table"]["hand"];
  // With three cards or more, the last one is neither of the two the first tap is about.
  ASSERT_GT(hand.size(), 2u);
  json reply = Ask(protocol, json{{"cmd", "tap"}, {"path", hand[0]["path"]}}.dump());
  EXPECT_EQ(reply["tookIt"], false);
  EXPECT_EQ(reply["clicked"], hand[1]["path"]);
  json after = Ask(protocol, R"({"cmd":"state"})")["table"]["hand"];
  EXPECT_EQ(after[0]["isOn"], false);
  EXPECT_EQ(after[1]["isOn"], true);
  // The last card has nothing over it.
  json last = hand[hand.size() - 1];
  EXPECT_EQ(Ask(protocol, json{{"cmd", "tap"}, {"path", last["path"]}}.dump())["tookIt"], true);
}

TEST(Protocol, ADragThatLeavesTheCardIsNoClick) {
  ScratchDir dir("bt-protocol-drag");
  GameSession session(SessionFor(dir, 4));
  Protocol protocol(session);
  Ask(protocol, R"({"cmd":"tap","path":"SafeArea/BannerPanel/Table/StartPanel/Start"})");
  Ask(protocol, R"({"cmd":"advance","ms":2000})");
  json hand = Ask(protocol, R"({"cmd":"state"})")["table"]["hand"];
  json last = hand[hand.size() - 1];
  json rect = Ask(protocol, json{{"cmd", "tree"}, {"path", last["path"]}}.dump())["tree"]["rect"];
  // The rect is x, y, width, height. The press starts halfway across the last card and 60 below
  // its y, a point that nothing covers.
  json from = json::array({rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + 60});
  json reply = Ask(protocol, json{{"cmd", "drag"}, {"from", from}, {"to", {540, 1500}}, {"steps", 5}}.dump());
  EXPECT_EQ(reply["pressed"], last["path"]);
  // The press found the card, but the release came elsewhere, so no click is reported and the card
  // below stays unraised.
  EXPECT_EQ(reply["clicked"], json(nullptr));
  EXPECT_EQ(Ask(protocol, R"({"cmd":"state"})")["table"]["hand"][hand.size() - 1]["isOn"], false);
}

TEST(Protocol, TypedTextAndKeysGoToTheFocusedField) {
  ScratchDir dir("bt-protocol-type");
  GameSession session(SessionFor(dir, 5));
  // A field of the test's own, on top of everything.
  engine::Node* probe = session.Engine().Root().AddChild("Probe");
  probe->Rect().SetFixed({0.5f, 0.5f}, {0, 0}, {400, 100});
  probe->AddComponent<engine::Image>();
  auto* field = probe->AddComponent<engine::InputField>();
  Protocol protocol(session);
  // Nothing has the focus yet, so the text is dropped and not kept for later: the field must end
  // as "An", with no trace of "lost".
  EXPECT_EQ(Ask(protocol, R"({"cmd":"type","text":"lost"})")["focused"], json(nullptr));
  // The click gives the field its focus, which the typing and the key after it depend on. The
  // point 540, 960 is the middle of the screen, where the field was put.
  ASSERT_EQ(Ask(protocol, R"({"cmd":"click","x":540,"y":960})")["clicked"], "Probe");
  EXPECT_EQ(Ask(protocol, R"({"cmd":"type","text":"Ana"})")["focused"], "Probe");
  Ask(protocol, R"({"cmd":"key","key":"Backspace"})");
  // "Ana" less one character; the tree must report the same text as the component.
  EXPECT_EQ(field->GetText(), "An");
  EXPECT_EQ(Ask(protocol, R"({"cmd":"tree","path":"Probe"})")["tree"]["inputText"], "An");
}

// The fields are listed by the exact spelling of the members, NextPalyerId included, since scripts
// look them up by these names.
TEST(Protocol, StateNamesTheTableFieldsAndTheProfile) {
  ScratchDir dir("bt-protocol-state");
  GameSession session(SessionFor(dir, 9));
  Protocol protocol(session);
  json state = Ask(protocol, R"({"cmd":"state"})");
  for (const char* field : {"PlayersCardsList", "PlayersCardsNames", "AllOutCardsList", "PreviousPlayerStatementCards",
                            "NextPalyerId", "IsEnd", "LastWinner", "CheckBoomEnd", "ComCardsDic", "LastOutCards",
                            "OutCardsListContentsObj"})
    EXPECT_TRUE(state["GVar"].contains(field)) << field;
  for (const char* field : {"Id", "Name", "PlayerName", "HairId", "AvatarColors", "Score", "Diamond", "CardBackPatternId"})
    EXPECT_TRUE(state["DbManager"]["MyDb"].contains(field)) << field;
  EXPECT_EQ(state["GSave"]["YyID"], 0);
  // The hand models follow the dealt hands, card for card.
  for (size_t seat = 0; seat < 3; ++seat) {
    size_t modelled = 0;
    // A seat's models come in groups, each with its own cards, so the sizes are added up before
    // they are compared with the hand.
    for (auto& entry : state["GVar"]["ComCardsDic"][seat]) modelled += entry["cards"].size();
    EXPECT_EQ(modelled, state["GVar"]["PlayersCardsList"][seat].size()) << "seat " << seat;
  }
  json tree = Ask(protocol, R"({"cmd":"tree","path":"SafeArea/BannerPanel/Table/StartPanel"})")["tree"];
  EXPECT_EQ(tree["group"]["blocksRaycasts"], true);
  EXPECT_EQ(tree["children"][0]["path"], "SafeArea/BannerPanel/Table/StartPanel/Start");
  EXPECT_EQ(tree["children"][0]["interactable"], true);
}

TEST(GameChecks, CardsOutOfPlaceAreFoundAndTheTakenPileIsAllowed) {
  // The tables are static and shared by the tests of this process, so they are cleared here and
  // again at the end.
  scene::ResetStatics();
  // Cards are written as two hexadecimal digits, the suit and then the rank: 21 is suit 2, rank 1.
  // The arguments are the three hands and the pile.
  auto deal = [](const std::string& a, const std::string& b, const std::string& c, const std::string& pile) {
    GVar::PlayersCardsList = {Cards(a), Cards(b), Cards(c)};
    GVar::AllOutCardsList = Cards(pile);
  };
  // Ranks 0 and 1 only; ranks nobody holds were discarded.
  deal("00 10", "20 01", "30 11", "21 31");
  EXPECT_EQ(checks::CardConservation(), "");
  // Card 10 is in the hands of both seat 0 and seat 1.
  deal("00 10", "20 01 10", "30 11", "21 31");
  EXPECT_EQ(checks::CardConservation(), "card 10 is held twice");
  deal("00 10", "20 01", "30 11", "21 31 21");
  EXPECT_EQ(checks::CardConservation(), "card 21 lies twice on the pile");
  // One id below the range, then the first ones past each limit: 0x0D is a rank too high, 0x40 and
  // 0x41 a suit too high. The message gives the id in decimal, so 0x40 appears as 64.
  for (int invalid : {-1, 0x0D, 0x40, 0x41}) {
    deal("00 10", "20 01", "30 11", "21 31");
    GVar::PlayersCardsList[1].push_back(invalid);
    EXPECT_EQ(checks::CardConservation(), "an invalid card id " + std::to_string(invalid));
  }
  // Without 11, rank 1 has only 01, 21 and 31 left. A rank that is still held must have its four
  // cards, while a rank nobody holds may be incomplete.
  deal("00 10", "20 01", "30", "21 31");
  EXPECT_EQ(checks::CardConservation(), "3 cards of rank key 1 are on the table");
  // Seat 2 took the pile and discarded rank 1 with it: the pile lists
  // cards gone until the table is cleared.
  deal("00 10", "20", "30", "21 31 01");
  EXPECT_EQ(checks::CardConservation(), "");
  // Now seat 1 holds 21 while the pile lists it too. The allowance above is for a rank gone from
  // every hand, so this must fail, whatever the message.
  deal("00 10", "20 21", "30", "21 31 01");
  EXPECT_NE(checks::CardConservation(), "");
  scene::ResetStatics();
}

TEST(GameChecks, PointsAreTheCardsLeftAndTheEmptyHandGainsTheirSum) {
  scene::ResetStatics();
  GVar::PlayersCardsList = {Cards("00 01 02 03 04 05 06"), {}, Cards("10 11 12 13 14 15 16 17 18 19 1A 1B")};
  // Cards are counted, not their ranks: 7 cards cost 7, 12 cards cost 12, and the empty hand gains
  // 7 + 12 = 19.
  EXPECT_EQ(checks::ExpectedPoints(), (std::array<int, 3>{-7, 19, -12}));
  scene::ResetStatics();
}

TEST(GameChecks, ASecondScoringOfTheSameGameIsReported) {
  ScratchDir dir("bt-checks-twice");
  GameSession session(SessionFor(dir, 2, true));
  GameWatch watch(session.Table());
  ASSERT_TRUE(watch.expectScoring);
  // Runs until the first game has been scored, not just ended. The limit is 108,000 frames, 30
  // minutes at 60 frames a second, and the watch has to be told of every frame.
  for (int f = 0; f < 60 * 60 * 30 && (watch.Games().empty() || watch.Games()[0].scorings == 0); ++f) {
    session.Frames(1);
    watch.AfterFrame(session.Engine().FrameCount());
  }
  ASSERT_EQ(watch.EndedGames(), 1);
  // The message is built only when the check fails, so Failures()[0] is never read from an empty
  // list.
  EXPECT_TRUE(watch.Failures().empty()) << watch.Failures()[0].what;
  std::array<int, 3> points = checks::ExpectedPoints();
  // Sends the correct points again through the same action the game uses, so it is the repetition
  // that is reported and not a wrong amount.
  GAction::ARefreshScore(true, std::vector<int>(points.begin(), points.end()));
  ASSERT_FALSE(watch.Failures().empty());
  EXPECT_EQ(watch.Failures().back().what, "the game was scored twice");
}

TEST(GameChecks, TheWatchSeesACardOutOfPlaceWhateverFrameBeforeItHeld) {
  ScratchDir dir("bt-checks-moved");
  GameSession session(SessionFor(dir, 3, true));
  GameWatch watch(session.Table());
  // Waits for more than three cards in both hands, so that there are cards to copy from one to the
  // other.
  auto dealt = [] { return GVar::PlayersCardsList[0].size() > 3 && GVar::PlayersCardsList[1].size() > 3; };
  for (int f = 0; f < 60 * 60 && !(watch.GameRunning() && dealt()); ++f) {
    session.Frames(1);
    watch.AfterFrame(session.Engine().FrameCount());
  }
  ASSERT_TRUE(dealt());
  // The table as it stands must pass first, so the failure below can only come from the copied
  // card.
  watch.AfterFrame(session.Engine().FrameCount());
  ASSERT_TRUE(watch.Failures().empty()) << watch.Failures()[0].what;
  // Same lengths, one card copied over another: only the cards tell.
  const int copied = GVar::PlayersCardsList[1][0];
  GVar::PlayersCardsList[0][0] = copied;
  // The frame number is the same as in the call before and the hands are as long as they were. A
  // watch that skipped its check on either ground would miss the change.
  watch.AfterFrame(session.Engine().FrameCount());
  ASSERT_EQ(watch.Failures().size(), 1u);
  EXPECT_EQ(watch.Failures()[0].what, "card " + CardName(copied) + " is held twice");
}

// Four games at two for each seed make two scenes, on seeds 21 and 22. Every game must also be
// scored, and each scene must have restarted for its second game.
TEST(Soak, SeededScenesPlayTheirGamesWithEveryCheckHolding) {
  SoakSetup setup;
  setup.games = 4;
  setup.gamesPerSeed = 2;
  setup.firstSeed = 21;
  SoakResult result = RunSoak(setup, nullptr);
  EXPECT_EQ(result.games, 4);
  EXPECT_EQ(result.scenes, 2);
  EXPECT_EQ(result.seeds, (std::vector<uint64_t>{21, 22}));
  EXPECT_EQ(result.scoredGames, 4);
  EXPECT_EQ(result.scenesWithoutRestart, 0);
  EXPECT_GT(result.minTurns, 0);
  // Lists every failure with its seed and game, which is what is needed to play that scene again.
  for (auto& f : result.failures) ADD_FAILURE() << "seed " << f.seed << " game " << f.game << ": " << f.what;
}

TEST(Options, TheCommandLineIsReadOrRefusedWithAReason) {
  // Takes the arguments by value because ParseOptions wants writable char pointers; the copies
  // live until it returns. The program's name goes first, as in a real argv.
  auto parse = [](std::vector<std::string> args, AppOptions& options) {
    std::vector<char*> argv{const_cast<char*>("bluff-table")};
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
  };
  AppOptions options;
  // The largest 64-bit seed, 2^64 - 1, must arrive exactly; reading it as a signed number or a
  // double would change it.
  EXPECT_EQ(parse({"--headless", "--seed", "18446744073709551615", "--data-dir", "/tmp/x", "--autoplay"}, options), "");
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.autoplay);
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.dataDir, "/tmp/x");
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The row with -3 matters because the C library's unsigned conversions accept a minus sign and
  // wrap the value round, so the refusal has to be deliberate.
  const Case cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "whole number"},
      {{"--soak", "0"}, "--soak"},
      {{"--games-per-seed", "x"}, "--games-per-seed"},
      {{"--draws", "/nonexistent/draws.txt"}, "cannot read"},
      {{"--fast"}, "unknown option \"--fast\""},
  };
  for (const Case& c : cases) {
    // New options for each row, so that nothing set by one refused command line reaches the next.
    AppOptions fresh;
    EXPECT_NE(parse(c.args, fresh).find(c.error), std::string::npos) << c.args[0];
  }
}

// Input from outside that must never take the game down or be taken
// wrongly: protocol requests, the command line, the screenshot's file.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Options.h"
#include "automation/Protocol.h"
#include "platform/engine/Random.h"
#include "tests/automation/AppProcess.h"
#include "tests/support/TempDataDir.h"

using nlohmann::json;

namespace {

// The caller's TempDataDir has to outlive the session, since dataDir is only a path into it. The
// fixed seed keeps each run alike, and logToFile is off.
SessionSetup QuietSession(const TempDataDir& dir) {
  SessionSetup setup;
  setup.dataDir = dir.Dir().string();
  setup.seed = 5;
  setup.logToFile = false;
  return setup;
}

// Only the square brackets are closed. With "{\"a\":" as `inner` the text is therefore broken JSON
// in the middle, and a case that uses it expects the depth error rather than "not JSON": the limit
// has to strike on the way in, before the parser reaches the fault.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}

// json::parse throws on a reply that is not JSON, so every use also checks that the answer itself
// is well formed, even when it quotes odd input.
json Ask(Protocol& protocol, const std::string& line) { return json::parse(protocol.HandleLine(line)); }

}  // namespace

// A raw NUL byte inside the line: no JSON text may hold one.
constexpr char kRawNul[] = "{\"cmd\":\"a\0b\"}";

// All the lines go to one Protocol and one session, so each case also shows that the refusals
// before it left the session able to answer.
TEST(BadInput, RequestsBeyondTheProtocolsLimitsAreAnsweredWithTheirError) {
  TempDataDir dir;
  GameSession session(QuietSession(dir));
  Protocol protocol(session);
  const std::string shot = dir.File("refused.png");
  struct Case {
    std::string line;
    std::string error;  // a part of the error text
  };
  // The numbers sit just past a limit or would look valid once narrowed: 4294967312 is 2^32 + 16,
  // which cut to 32 bits is 16, the smallest width allowed; 9223372036854775808 is 2^63, one above
  // the largest int64_t; -1e39 is beyond a float's range. The raw NUL case passes its length,
  // because a std::string built from the pointer alone would stop at the NUL; the - 1 drops only
  // the literal's own terminator.
  const Case cases[] = {
      {"{\"cmd\":\"state\",\"id\":" + Nested(10000) + "}", "nested deeper than 64 levels"},
      {"{\"cmd\":\"state\",\"id\":" + Nested(100000) + "}", "nested deeper than 64 levels"},
      {"{\"cmd\":\"state\",\"id\":" + Nested(100000, "{\"a\":") + "}", "nested deeper than 64 levels"},
      {std::string("{\"cmd\":\"quit\\u0000\"}"), "unknown command \"quit\\u0000\""},
      {std::string("{\"cmd\":\"quit\\n\"}"), "unknown command \"quit\\n\""},
      {std::string(kRawNul, sizeof kRawNul - 1), "not JSON"},
      {R"({"cmd":"tap","path":"/"})", "no node at path \"/\""},
      {R"({"cmd":"tree","path":"SafeArea//BannerPanel"})", "no node at path \"SafeArea//BannerPanel\""},
      {R"({"cmd":"tree","path":"SafeArea/BannerPanel//Table"})", "no node at path \"SafeArea/BannerPanel//Table\""},
      {R"({"cmd":"tree","path":"SafeArea/"})", "no node at path \"SafeArea/\""},
      {R"({"cmd":"deal","order":["ZZ"]})", "\"ZZ\" is not a card name"},
      {R"({"cmd":"deal","order":["0D"]})", "\"0D\" is not a card name"},
      {R"({"cmd":"deal","order":["0c"]})", "\"0c\" is not a card name"},
      {R"({"cmd":"deal","order":["0C","0C"]})", "\"0C\" is no card left to deal"},
      {R"({"cmd":"draws","values":[18446744073709551615]})", "integers from -2^63 to 2^63-1"},
      {R"({"cmd":"draws","values":[9223372036854775808]})", "integers from -2^63 to 2^63-1"},
      {R"({"cmd":"draws","values":[1.5]})", "integers"},
      {R"({"cmd":"advance","ms":18446744073709551615})", "\"ms\" must be from 0 to 3600000"},
      {R"({"cmd":"frames","n":-9223372036854775808})", "\"n\" must be from 0"},
      {R"({"cmd":"click","x":1e300,"y":0})", "\"x\" must be a number from -1000000 to 1000000"},
      {R"({"cmd":"drag","from":[0,-1e39],"to":[0,0]})", "\"from\" must be [x, y]"},
      {json{{"cmd", "screenshot"}, {"path", shot}, {"width", 4294967312}}.dump(), "\"width\" must be from 16 to 4096"},
  };
  for (const Case& c : cases) {
    json reply = Ask(protocol, c.line);
    EXPECT_EQ(reply["ok"], false) << c.line.substr(0, 80);
    std::string error = reply.value("error", "");
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line.substr(0, 80) << " -> " << error;
  }
  // Without the empty parts the same paths name their nodes.
  EXPECT_EQ(Ask(protocol, R"({"cmd":"tree","path":"SafeArea/BannerPanel/Table"})")["ok"], true);
  // Three levels of nesting are well under the 64 allowed, so the id must come back unchanged.
  json reply = Ask(protocol, R"({"cmd":"frames","n":1,"id":[[["deep enough"]]]})");
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["id"], json::parse(R"([[["deep enough"]]])"));
  // Two of the refused commands were "quit" followed by a control character; one cut at the NUL or
  // trimmed of its newline would have set this.
  EXPECT_FALSE(protocol.QuitRequested());
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(BadInput, ALineLongerThanTheLimitIsAnsweredAndTheNextLineIsRead) {
  TempDataDir dir;
  GameSession session(QuietSession(dir));
  Protocol protocol(session);
  // The text alone fills the limit, so the 24 bytes of JSON around it put the line over.
  std::string huge = "{\"cmd\":\"type\",\"text\":\"" + std::string(Protocol::kMaxLineBytes, 'x') + "\"}";
  std::istringstream in(huge + "\n{\"cmd\":\"frames\",\"n\":1,\"id\":2}\n");
  std::ostringstream out;
  RunProtocol(protocol, in, out);
  std::istringstream replies(out.str());
  std::string first, second;
  std::getline(replies, first);
  std::getline(replies, second);
  EXPECT_NE(first.find("longer than 1048576 bytes"), std::string::npos) << first.substr(0, 200);
  // The reply must not quote the oversized line back.
  EXPECT_LT(first.size(), 400u);
  // The second reply carries the second request's id, so the rest of the long line was skipped and
  // not answered as a request of its own.
  EXPECT_EQ(json::parse(second)["id"], 2);
}

// Protocol and --draws file take the same integers by the same rule: each
// modulo the range it is drawn over, 64 bits wide, nothing wrapped.
TEST(BadInput, DrawsAreTakenModuloTheirRangeFromTheProtocolAndTheFileAlike) {
  TempDataDir dir;
  // 4294967301 is 2^32 + 5: modulo 52 it gives 1, but cut to 32 bits it would give 5. -1 gives 51,
  // not a negative remainder. The lowest int64_t is written as a subtraction because
  // 9223372036854775808 does not fit a signed 64-bit literal.
  const std::vector<int64_t> values{4294967301, -1, 9223372036854775807, -9223372036854775807 - 1, 53};
  const std::vector<int> expected{1, 51, 7, 44, 1};  // modulo 52, as mathematics has it
  // Draws until the script is used up, so a value dropped or added shows in the length of the
  // result. It also leaves no scripted value behind for the file's half of the test.
  auto drawn = [] {
    std::vector<int> out;
    while (engine::Random::ScriptedLeft() > 0) out.push_back(engine::Random::Range(52));
    return out;
  };
  {
    GameSession session(QuietSession(dir));
    Protocol protocol(session);
    json reply = Ask(protocol, json{{"cmd", "draws"}, {"values", values}}.dump());
    ASSERT_EQ(reply["ok"], true) << reply;
    EXPECT_EQ(drawn(), expected);
  }
  std::string file = dir.File("draws.txt");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // parsed. Spaces and line ends both separate values.
  std::ofstream(file) << "4294967301 -1\n9223372036854775807 -9223372036854775808 53\n";
  // Returns the error text, empty on success. `args` is taken by value so that the argv pointers
  // have writable strings to point into during the call.
  auto parse = [](std::vector<std::string> args, AppOptions& options) {
    std::vector<char*> argv{const_cast<char*>("bluff-table")};
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
  };
  AppOptions options;
  ASSERT_EQ(parse({"--draws", file}, options), "");
  EXPECT_EQ(options.draws, values);
  // Parsing only fills options.draws; the values must be handed to Random here before they can be
  // drawn.
  engine::Random::Script(options.draws);
  EXPECT_EQ(drawn(), expected);

  struct Refused {
    const char* content;  // nullptr: the file is a directory
    const char* error;
  };
  const Refused refused[] = {
      {"18446744073709551615", "not an integer from -2^63 to 2^63-1"},
      {"9223372036854775808", "not an integer from -2^63 to 2^63-1"},
      {"1.5", "not an integer"},
      {nullptr, "is a directory"},
  };
  for (const Refused& r : refused) {
    std::filesystem::path path = dir.Dir() / "refused";
    // The same path is a file in some cases and a directory in another, so whatever the last case
    // left has to go first.
    std::filesystem::remove_all(path);
    if (r.content) std::ofstream(path) << r.content;
    else std::filesystem::create_directories(path);
    AppOptions fresh;
    std::string error = parse({"--draws", path.string()}, fresh);
    EXPECT_NE(error.find(r.error), std::string::npos) << (r.content ? r.content : "directory") << " -> " << error;
  }
}

TEST(BadInput, TheProgramRefusesADrawsDirectoryAndReportsAScreenshotItCouldNotWrite) {
  TempDataDir dir;
  std::filesystem::create_directories(dir.Dir() / "draws-dir");
  AppProcess refused({"--headless", "--draws", dir.File("draws-dir")}, dir.File("stderr.txt"));
  // Waiting comes before reading stderr.txt, so that the program has written all it will.
  EXPECT_EQ(refused.Wait(), 2);
  EXPECT_NE(ReadFile(dir.File("stderr.txt")).find("is a directory"), std::string::npos);

  std::ofstream(dir.File("a-file")) << "not a folder";
  struct Shot {
    std::string path;
    const char* error;  // a part of the error text
  };
  // Each path fails at a different stage. /dev/full opens normally and refuses the data, so an
  // error seen only while writing must still reach the reply.
  const Shot shots[] = {
      {"/dev/full", "No space left on device"},             // the write fails
      {dir.File("data"), "Is a directory"},                 // the data folder itself
      {dir.File("a-file") + "/shot.png", "Not a directory"},  // no folder can be made there
  };
  AppProcess app({"--headless", "--seed", "2", "--data-dir", dir.File("data")});
  for (const Shot& shot : shots) {
    json reply = app.Send(json{{"cmd", "screenshot"}, {"path", shot.path}, {"width", 64}, {"height", 64}});
    EXPECT_EQ(reply["ok"], false) << shot.path;
    EXPECT_NE(reply.value("error", "").find(shot.error), std::string::npos) << shot.path << " -> " << reply;
  }
  // A width that a 32-bit cut would make 16 is refused before anything is drawn.
  json wide = app.Send(json{{"cmd", "screenshot"}, {"path", dir.File("wide.png")}, {"width", 4294967312}});
  EXPECT_EQ(wide["ok"], false) << wide;
  EXPECT_FALSE(std::filesystem::exists(dir.File("wide.png")));
  // The shots folder does not exist yet; the program has to create it. This success also shows
  // that the failed screenshots left the program working.
  EXPECT_EQ(app.Send(json{{"cmd", "screenshot"}, {"path", dir.File("shots/fine.png")}, {"width", 64}, {"height", 64}})["ok"],
            true);
  EXPECT_GT(std::filesystem::file_size(dir.File("shots/fine.png")), 0u);
  // The same depth limit in the real program, where running out of stack would end the process and
  // make Send throw instead of returning a reply.
  json deep = app.Send("{\"cmd\":\"state\",\"id\":" + Nested(100000) + "}");
  EXPECT_EQ(deep["ok"], false);
  EXPECT_EQ(app.Send(R"({"cmd":"quit","id":7})")["id"], 7);
  EXPECT_EQ(app.Wait(), 0);

  // A directory stands where the preferences file belongs, so it can be neither read nor replaced
  // as a file. The program must still start, answer with default values and exit normally.
  std::filesystem::create_directories(dir.Dir() / "blocked" / "prefs.json");
  AppProcess blocked({"--headless", "--seed", "2", "--data-dir", dir.File("blocked")});
  json state = blocked.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["ok"], true);
  EXPECT_EQ(state["GSave"]["YyID"], 0);
  EXPECT_EQ(blocked.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(blocked.Wait(), 0);
  // The directory must still be there after the exit, neither removed nor overwritten by a save.
  EXPECT_TRUE(std::filesystem::is_directory(dir.Dir() / "blocked" / "prefs.json"));
  std::string log = ReadFile(dir.Dir() / "blocked" / "game.log");
  EXPECT_NE(log.find("is not a file; starting with defaults and saving none"), std::string::npos) << log;
}

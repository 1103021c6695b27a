// The real program, driven through the automation protocol the way a tool
// would drive it: taps and clicks on what the tree shows, decisions from what
// the state reports.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <random>
#include <set>

#include "hubs/Cards.h"
#include "tests/automation/AppProcess.h"
#include "tests/automation/TableControls.h"

using nlohmann::json;

namespace {

// Every card once in a hand or on the pile, each rank all there or all
// discarded; from a seat's taking the pile until the table is cleared, the
// pile's cards are in that hand or were discarded with their rank.
void ExpectCardsConserved(const json& gvar) {
  std::multiset<int> heldList;
  for (auto& hand : gvar["PlayersCardsList"])
    for (int c : hand) heldList.insert(c);
  std::set<int> held(heldList.begin(), heldList.end());
  ASSERT_EQ(held.size(), heldList.size()) << "a card is held twice: " << gvar.dump();
  std::set<int> pile;
  for (int c : gvar["AllOutCardsList"]) pile.insert(c);
  auto wholeRanks = [](const std::set<int>& cards) {
    std::map<int, int> perRank;
    for (int c : cards) ++perRank[c & 0xF];
    return std::all_of(perRank.begin(), perRank.end(), [](auto& entry) { return entry.second == 4; });
  };
  auto heldOfRank = [&](int rank) {
    return std::count_if(held.begin(), held.end(), [rank](int c) { return (c & 0xF) == rank; });
  };
  std::set<int> all = held;
  all.insert(pile.begin(), pile.end());
  bool onTable = std::none_of(pile.begin(), pile.end(), [&](int c) { return held.count(c) > 0; }) && wholeRanks(all);
  bool taken = std::all_of(pile.begin(), pile.end(), [&](int c) { return held.count(c) || heldOfRank(c & 0xF) == 0; }) &&
               wholeRanks(held);
  ASSERT_TRUE(onTable || taken) << gvar.dump();
}


}  // namespace

TEST(EndToEnd, AWholeGamePlayedThroughTheProtocolEndsWithEveryCardAccountedFor) {
  ScratchDir dir("bt-e2e-game");
  AppProcess app({"--headless", "--seed", "11", "--data-dir", dir.path.string()});

  // Errors are answered and the session goes on.
  json reply = app.Send("this is not json");
  EXPECT_EQ(reply["ok"], false);
  EXPECT_TRUE(reply["error"].is_string());
  EXPECT_EQ(app.Send(R"({"cmd":"fly"})")["ok"], false);
  EXPECT_EQ(app.Send(R"({"cmd":"advance"})")["ok"], false);
  reply = Tap(app, "SafeArea/BannerPanel/Table/NoSuchNode");
  EXPECT_EQ(reply["ok"], false);
  EXPECT_NE(reply["error"].get<std::string>().find("SafeArea/BannerPanel/Table/NoSuchNode"), std::string::npos);
  ASSERT_EQ(app.Send(R"({"cmd":"advance","ms":500})")["ok"], true);

  // The game controls are hidden until a game is dealt: a tap on one goes
  // through to whatever lies beneath.
  reply = Tap(app, kCancel);
  EXPECT_EQ(reply["clicked"], json(nullptr));
  EXPECT_EQ(reply["tookIt"], false);
  reply = Tap(app, kStart);
  ASSERT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["clicked"], kStart);
  EXPECT_EQ(reply["tookIt"], true);
  // While the hand is dealt the table takes no touch at all.
  EXPECT_EQ(Tap(app, kPlay)["hit"], json(nullptr));

  std::mt19937 choices(5);
  int plays = 0, checks = 0, ranksChosen = 0, coveredTaps = 0;
  json state;
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    state = app.Send(R"({"cmd":"state"})");
    ASSERT_EQ(state["ok"], true);
    const json& gvar = state["GVar"];
    ExpectCardsConserved(gvar);
    if (HasFatalFailure()) {
      std::cout << "log: " << app.Send(R"({"cmd":"log"})").dump(1) << "\n";
      break;
    }
    if (gvar["IsEnd"] == true) break;
    const json& table = state["table"];
    if (table["chooserOpen"] == true) {
      // The chooser's cover takes a tap meant for the play control.
      json covered = Tap(app, kPlay);
      EXPECT_NE(covered["clicked"], kPlay);
      EXPECT_NE(covered["hit"], kPlay);
      ++coveredTaps;
      std::string rank = "SafeArea/BannerPanel/Overlay/StatementChooser/Box/Content/Rank" + std::to_string(choices() % 13);
      ASSERT_EQ(Tap(app, rank)["clicked"], rank);
      ++ranksChosen;
      continue;
    }
    const json& hand = table["hand"];
    bool handShown = hand.size() == gvar["PlayersCardsList"][0].size();
    if (table["HumanMayAct"] != true || !handShown || hand.empty()) {
      ASSERT_EQ(app.Send(R"({"cmd":"advance","ms":250})")["ok"], true);
      continue;
    }
    bool standing = gvar["PreviousPlayerStatementCards"][0].get<int>() >= 0;
    if (standing && (gvar["PlayersCardsList"][2].empty() || choices() % 3 == 0)) {
      ASSERT_EQ(Tap(app, kCheck)["clicked"], kCheck);
      ++checks;
      continue;
    }
    json handTree = app.Send(R"({"cmd":"tree","path":"SafeArea/BannerPanel/Table/Hand"})")["tree"];
    ASSERT_EQ(handTree["children"].size(), hand.size());
    size_t count = std::min<size_t>(1 + choices() % 3, hand.size());
    std::set<size_t> picked;
    while (picked.size() < count) picked.insert(choices() % hand.size());
    for (size_t index : picked) ASSERT_EQ(app.Send(VisiblePointOf(handTree, index))["clicked"], hand[index]["path"]);
    json selected = app.Send(R"({"cmd":"state"})")["table"]["hand"];
    for (size_t index : picked) EXPECT_EQ(selected[index]["isOn"], true) << hand[index]["name"];
    ASSERT_EQ(Tap(app, kPlay)["clicked"], kPlay);
    ++plays;
  }
  EXPECT_EQ(state["GVar"]["IsEnd"], true) << "the game did not end";
  EXPECT_GT(plays, 0);
  EXPECT_GT(ranksChosen, 0);
  EXPECT_EQ(coveredTaps, ranksChosen);
  EXPECT_EQ(state["DbManager"]["MyDb"]["Name"], "Tarvix");
  EXPECT_GT(state["timeMs"].get<int64_t>(), 0);
  std::cout << "[ played ] " << plays << " plays, " << checks << " checks, " << state["timeMs"] << " ms of game time\n";

  EXPECT_EQ(app.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(app.Wait(), 0);
}

TEST(EndToEnd, TheDrawsFileSetsTheDealEachDrawTakenModuloItsRange) {
  ScratchDir dir("bt-e2e-draws");
  std::string file = (dir.path / "draws.txt").string();
  {
    // 53 over a range of 52 picks the deck's second card; then always the first.
    std::ofstream out(file);
    out << "53";
    for (int i = 1; i < 52; ++i) out << (i % 10 == 0 ? "\n" : " ") << 0;
  }
  AppProcess app({"--headless", "--seed", "3", "--draws", file, "--data-dir", (dir.path / "data").string()});
  json state = app.Send(R"({"cmd":"state"})");
  std::vector<std::string> expected{"01", "00", "02", "03", "04", "05", "06", "07", "08",
                                    "09", "0A", "0B", "0C", "10", "11", "12", "13", "3C"};
  EXPECT_EQ(state["GVar"]["PlayersCardsNames"][0], json(expected));
  EXPECT_EQ(state["GVar"]["PlayersCardsList"][1].size(), 17u);
  EXPECT_EQ(state["GVar"]["LastWinner"], 0);
  EXPECT_EQ(app.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(app.Wait(), 0);
}

TEST(EndToEnd, AScriptedDealReachesTheHandRowAfterTheStartControl) {
  ScratchDir dir("bt-e2e-script");
  AppProcess app({"--headless", "--seed", "3", "--data-dir", dir.path.string()});
  json order = json::array();
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) order.push_back(CardName(suit * 16 + rank));
  EXPECT_EQ(app.Send(R"({"cmd":"deal","order":["00","00"]})")["ok"], false);
  ASSERT_EQ(app.Send(json{{"cmd", "deal"}, {"order", order}})["scriptedLeft"], 52);
  ASSERT_EQ(Tap(app, kStart)["clicked"], kStart);
  ASSERT_EQ(app.Send(R"({"cmd":"advance","ms":2000})")["ok"], true);
  json hand = app.Send(R"({"cmd":"state"})")["table"]["hand"];
  std::vector<std::string> names;
  for (auto& card : hand) names.push_back(card["name"]);
  // The ordered deck: hand order is by rank, then suit.
  std::vector<std::string> expected{"00", "10", "01", "11", "02", "12", "03", "13", "04",
                                    "05", "06", "07", "08", "09", "0A", "0B", "0C", "3C"};
  EXPECT_EQ(names, expected);
  json tree = app.Send(R"({"cmd":"tree","path":"SafeArea/BannerPanel/Table/Hand/00"})")["tree"];
  EXPECT_EQ(tree["children"][0]["texture"], "p0/00");
  // The frame as drawn off-screen.
  std::filesystem::path shot = dir.path / "shots" / "hand.png";
  json reply = app.Send(json{{"cmd", "screenshot"}, {"path", shot.string()}, {"width", 270}, {"height", 480}});
  ASSERT_EQ(reply["ok"], true) << reply;
  EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
  EXPECT_EQ(app.Send(R"({"cmd":"quit"})")["ok"], true);
}

TEST(EndToEnd, BadOptionsAreRefusedWithTheUsage) {
  ScratchDir dir("bt-e2e-options");
  AppProcess bad({"--seed", "twelve"}, (dir.path / "stderr.txt").string());
  EXPECT_EQ(bad.Wait(), 2);
  std::string said = ReadFile(dir.path / "stderr.txt");
  EXPECT_NE(said.find("--seed takes a whole number, not \"twelve\""), std::string::npos) << said;
  EXPECT_NE(said.find("Usage"), std::string::npos);
  AppProcess device({"--headless", "--device", "brick"}, (dir.path / "device.txt").string());
  EXPECT_EQ(device.Wait(), 2);
  EXPECT_NE(ReadFile(dir.path / "device.txt").find("phone-19.5x9"), std::string::npos);
  AppProcess help({"--help"});
  EXPECT_NE(help.ReadLine().find("Usage"), std::string::npos);
  EXPECT_EQ(help.Wait(), 0);
}

namespace {

// The rectangle [x, y, width, height] of the node at `path`, from `tree`.
std::array<float, 4> RectOf(AppProcess& app, const std::string& path) {
  json reply = app.Send(json{{"cmd", "tree"}, {"path", path}});
  EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  const json& r = reply["tree"]["rect"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// A 1080 x 2400 phone whose cut-out (110 px) is taller than its status bar
// (80 px): the canvas is 1080 x 2400 units, one per pixel. The banner is
// 50 dp at 2.75 pixels each.
TEST(EndToEnd, OnATallPhoneTheTableSitsUnderTheCutOutAndRisesAboveTheBanner) {
  ScratchDir dir("bt-e2e-device");
  AppProcess app({"--headless", "--device", "tall-20x9", "--seed", "5", "--data-dir", dir.path.string()});
  const auto canvas = RectOf(app, "");
  EXPECT_FLOAT_EQ(canvas[3], 2400);
  for (const char* content : {"SafeArea/BannerPanel/Table", "SafeArea/BannerPanel/Overlay"}) {
    const auto rect = RectOf(app, content);
    EXPECT_FLOAT_EQ(rect[1] + rect[3], 2400 - 110) << content << " ends below the cut-out";
    EXPECT_FLOAT_EQ(rect[1], 0) << content << " reaches the bottom before the banner";
  }
  app.Send(R"({"cmd":"frames","n":4})");
  const auto banner = RectOf(app, "Ads/Banner");
  json group = app.Send(R"({"cmd":"tree","path":"Ads/Banner"})")["tree"]["group"];
  EXPECT_EQ(group["alpha"], 1.0) << "the banner has loaded and shows";
  EXPECT_FLOAT_EQ(banner[1], 0);
  EXPECT_FLOAT_EQ(banner[3], 137.5f);
  for (const char* content : {"SafeArea/BannerPanel/Table", "SafeArea/BannerPanel/Overlay"}) {
    const auto rect = RectOf(app, content);
    EXPECT_FLOAT_EQ(rect[1], 137.5f + 10) << content << " lifted by the banner's height and 10 pixels";
    EXPECT_FLOAT_EQ(rect[1] + rect[3], 2400 - 110) << content;
  }
}

// The desktop's shape, then every previewed device.
const char* const kDevices[] = {"", "phone-19.5x9", "tall-20x9", "classic-16x9", "tablet"};
const char* DeviceName(const char* device) { return *device ? device : "the desktop"; }
std::vector<std::string> HeadlessOn(const char* device, const ScratchDir& dir) {
  std::vector<std::string> args = {"--headless", "--seed", "5", "--data-dir", dir.path.string()};
  if (*device) args.insert(args.end(), {"--device", device});
  return args;
}

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}
bool Inside(const std::array<float, 4>& a, const std::array<float, 4>& box) {
  return a[0] >= box[0] && a[1] >= box[1] && a[0] + a[2] <= box[0] + box[2] && a[1] + a[3] <= box[1] + box[3];
}

// The parts of the table that stay up during a game never cover each other,
// on the desktop's shape and on every previewed device, once the banner has
// taken its height: on a 16:9 phone the band between the seats and the laid
// cards is shorter than the declared card.
TEST(EndToEnd, OnEveryScreenTheTablesPartsKeepClearOfEachOther) {
  const char* const parts[] = {"Overlay/TopBar",   "Table/Seat1", "Table/Seat2",    "Table/Declared",
                               "Overlay/History", "Table/HumanLaid", "Overlay/Caption", "Table/Seat0",
                               "Table/YourTurn", "Table/Hand",  "Table/Controls"};
  for (const char* device : kDevices) {
    ScratchDir dir("bt-e2e-layout");
    AppProcess app(HeadlessOn(device, dir));
    app.Send(R"({"cmd":"tap","path":"SafeArea/BannerPanel/Table/StartPanel/Start"})");
    app.Send(R"({"cmd":"advance","ms":3000})");
    std::vector<std::array<float, 4>> rects;
    for (const char* part : parts) rects.push_back(RectOf(app, std::string("SafeArea/BannerPanel/") + part));
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " covers " << parts[j] << " on " << DeviceName(device);
  }
}

// Every line of the settings, the rows and the close button included, stands
// inside the box and clear of the others, on every screen.
TEST(EndToEnd, OnEveryScreenTheSettingsFitTheirBox) {
  for (const char* device : kDevices) {
    ScratchDir dir("bt-e2e-settings");
    AppProcess app(HeadlessOn(device, dir));
    app.Send(R"({"cmd":"frames","n":4})");
    app.Send(R"({"cmd":"tap","path":"SafeArea/BannerPanel/Overlay/TopBar/Settings"})");
    app.Send(R"({"cmd":"advance","ms":1000})");
    const std::string box = "SafeArea/BannerPanel/Overlay/OptionPanel/Box";
    const auto boxRect = RectOf(app, box);
    std::vector<std::pair<std::string, std::array<float, 4>>> lines;
    const json tree = app.Send(json{{"cmd", "tree"}, {"path", box}})["tree"];
    for (const json& child : tree["children"]) {
      const std::string name = child["name"];
      if (name != "Rows") {
        lines.push_back({name, RectOf(app, box + "/" + name)});
        continue;
      }
      for (const json& row : child["children"]) lines.push_back({row["name"], RectOf(app, box + "/Rows/" + row["name"].get<std::string>())});
    }
    ASSERT_GE(lines.size(), 12u);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(Inside(lines[i].second, boxRect)) << lines[i].first << " leaves the box on " << DeviceName(device);
      for (size_t j = i + 1; j < lines.size(); ++j)
        EXPECT_FALSE(Overlap(lines[i].second, lines[j].second))
            << lines[i].first << " covers " << lines[j].first << " on " << DeviceName(device);
    }
  }
}

// The discard's box stands clear of the caption line that names whose four
// are thrown away: a deal that gives the human four aces discards them at
// once.
TEST(EndToEnd, OnEveryScreenTheDiscardLeavesItsCaptionInSight) {
  for (const char* device : kDevices) {
    ScratchDir dir("bt-e2e-discard");
    AppProcess app(HeadlessOn(device, dir));
    app.Send(R"({"cmd":"deal","order":["00","10","20","30"]})");
    app.Send(R"({"cmd":"tap","path":"SafeArea/BannerPanel/Table/StartPanel/Start"})");
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
      app.Send(R"({"cmd":"advance","ms":100})");
      shown = app.Send(R"({"cmd":"tree","path":"SafeArea/BannerPanel/Overlay/BoomPanel"})")["tree"]["group"]["alpha"] == 1.0;
    }
    ASSERT_TRUE(shown) << "no discard on " << DeviceName(device);
    EXPECT_FALSE(Overlap(RectOf(app, "SafeArea/BannerPanel/Overlay/BoomPanel/Box"), RectOf(app, "SafeArea/BannerPanel/Overlay/Caption")))
        << DeviceName(device);
    EXPECT_TRUE(Inside(RectOf(app, "SafeArea/BannerPanel/Overlay/BoomPanel/Box"), RectOf(app, "SafeArea/BannerPanel/Overlay")))
        << DeviceName(device);
  }
}

}  // namespace

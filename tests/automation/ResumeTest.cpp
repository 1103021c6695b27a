// A round killed at any moment comes back, after a restart, to the table of
// its last completed action and goes on exactly as it would have: the same
// draws, the same plays, the same end.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/docdb/Database.h"
#include "tests/automation/AppProcess.h"
#include "tests/automation/TableControls.h"

using nlohmann::json;

namespace {

// What two runs must agree on: the hands, the pile and the statement.
json TableOf(const json& state) {
  const json& gvar = state["GVar"];
  return {gvar["PlayersCardsList"], gvar["AllOutCardsList"], gvar["PreviousPlayerStatementCards"]};
}

enum class Acted { Played, Checked, Ended };

// The human's seat, deciding from the table alone, so that a restarted run
// decides as an uninterrupted one would.
class Player {
 public:
  explicit Player(AppProcess& app) : app_(app) {}
  std::vector<json> seen;       // every table seen, in order, without repeats
  std::vector<json> decisions;  // the table at each of the human's actions

  Acted ActOnce() {
    for (int step = 0; step < 4000; ++step) {
      json state = app_.Send(R"({"cmd":"state"})");
      const json table = TableOf(state);
      if (seen.empty() || seen.back() != table) seen.push_back(table);
      if (state["GVar"]["IsEnd"] == true) return Acted::Ended;
      const json& controls = state["table"];
      const json& hand = controls["hand"];
      if (controls["chooserOpen"] == true) {
        // Declare the rank of the first raised card.
        int rank = 0;
        for (const json& card : hand)
          if (card["isOn"] == true) { rank = std::stoi(card["name"].get<std::string>(), nullptr, 16) & 0xF; break; }
        Tap(app_, "SafeArea/BannerPanel/Overlay/StatementChooser/Box/Content/Rank" + std::to_string(rank));
        continue;
      }
      const json& gvar = state["GVar"];
      if (controls["HumanMayAct"] != true || hand.size() != gvar["PlayersCardsList"][0].size() || hand.empty()) {
        app_.Send(R"({"cmd":"advance","ms":250})");
        continue;
      }
      decisions.push_back(table);
      const bool standing = gvar["PreviousPlayerStatementCards"][0].get<int>() >= 0;
      if (standing && (gvar["PlayersCardsList"][2].empty() || gvar["AllOutCardsList"].size() % 3 == 0)) {
        Tap(app_, kCheck);
        return Acted::Checked;
      }
      json handTree = app_.Send(R"({"cmd":"tree","path":"SafeArea/BannerPanel/Table/Hand"})")["tree"];
      app_.Send(VisiblePointOf(handTree, 0));
      if (hand.size() > 1 && hand[0]["name"].get<std::string>()[1] == hand[1]["name"].get<std::string>()[1])
        app_.Send(VisiblePointOf(handTree, 1));
      Tap(app_, kPlay);
      return Acted::Played;
    }
    ADD_FAILURE() << "the human's turn never came";
    return Acted::Ended;
  }

  void PlayToTheEnd() {
    while (ActOnce() != Acted::Ended && !::testing::Test::HasFatalFailure()) {
    }
  }

 private:
  AppProcess& app_;
};

std::vector<std::string> Args(const ScratchDir& dir, int seed) {
  return {"--headless", "--seed", std::to_string(seed), "--data-dir", dir.path.string()};
}

struct KillPoint {
  const char* name;
  int humanActions;     // actions of the human before the wait
  bool afterACheck;     // then go on until the human has checked
  int waitMs;           // game time between the last action and the kill
};

class Resume : public ::testing::TestWithParam<KillPoint> {
 protected:
  static void SetUpTestSuite() {
    ScratchDir dir("bt-resume-whole");
    AppProcess app(Args(dir, kSeed));
    Tap(app, kStart);
    whole_ = std::make_unique<Player>(app);
    whole_->PlayToTheEnd();
    app.Send(R"({"cmd":"quit"})");
    app.Wait();
  }
  static void TearDownTestSuite() { whole_.reset(); }

  static constexpr int kSeed = 21;
  static inline std::unique_ptr<Player> whole_;
};

TEST_P(Resume, ARestartComesBackToTheLastActionAndPlaysOnTheSame) {
  const KillPoint point = GetParam();
  const Player& whole = *whole_;
  ASSERT_GT(whole.decisions.size(), 4u);
  ScratchDir dir(std::string("bt-resume-") + point.name);
  json historyAtKill;
  {
    AppProcess app(Args(dir, kSeed));
    Tap(app, kStart);
    Player before(app);
    for (int k = 0; k < point.humanActions; ++k) ASSERT_EQ(before.ActOnce(), Acted::Played) << point.name;
    if (point.afterACheck) {
      while (before.ActOnce() != Acted::Checked) ASSERT_LT(before.decisions.size(), whole.decisions.size());
    }
    ASSERT_TRUE(std::equal(before.decisions.begin(), before.decisions.end(), whole.decisions.begin()))
        << "the same seed plays the same game";
    app.Send(json{{"cmd", "advance"}, {"ms", point.waitMs}});
    historyAtKill = app.Send(R"({"cmd":"state"})")["history"];
    app.Kill();
  }
  // Another seed: whatever comes next must come from the saved round.
  AppProcess app(Args(dir, kSeed + 1000));
  app.Send(R"({"cmd":"advance","ms":100})");
  const json resumedState = app.Send(R"({"cmd":"state"})");
  const json resumed = TableOf(resumedState);
  // The history comes back as it stood at the last completed action.
  const json& history = resumedState["history"];
  ASSERT_LE(history.size(), historyAtKill.size());
  EXPECT_TRUE(std::equal(history.begin(), history.end(), historyAtKill.begin())) << history.dump();
  if (point.humanActions > 0) {
    EXPECT_FALSE(history.empty());
  }
  EXPECT_NE(std::find(whole.seen.begin(), whole.seen.end(), resumed), whole.seen.end())
      << "the restarted table is one the uninterrupted game showed: " << resumed.dump();
  Player after(app);
  after.PlayToTheEnd();
  ASSERT_FALSE(after.decisions.empty());
  auto from = std::find(whole.decisions.begin(), whole.decisions.end(), after.decisions.front());
  ASSERT_NE(from, whole.decisions.end()) << "the first decision after the restart is one of the game's";
  EXPECT_TRUE(std::equal(after.decisions.begin(), after.decisions.end(), from, whole.decisions.end()))
      << "the rest of the round is the same";
  EXPECT_EQ(after.seen.back(), whole.seen.back()) << "the round ends the same";
  app.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(app.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Points, Resume,
                         ::testing::Values(KillPoint{"DuringTheDeal", 0, false, 300},
                                           KillPoint{"MidStatement", 3, false, 1000},
                                           KillPoint{"DuringAReveal", 1, true, 800},
                                           KillPoint{"DuringTheDiscardAfterAPileFlight", 1, true, 3300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Resume, AnEndedRoundIsNotComeBackTo) {
  ScratchDir dir("bt-resume-ended");
  {
    AppProcess app(Args(dir, 21));
    Tap(app, kStart);
    Player(app).PlayToTheEnd();
    app.Kill();
  }
  AppProcess app(Args(dir, 21));
  app.Send(R"({"cmd":"advance","ms":500})");
  json state = app.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["table"]["GameInProgress"], false);
  app.Send(R"({"cmd":"quit"})");
  app.Wait();
}

}  // namespace

namespace {

TEST(Resume, ASavedRoundThatCannotBeUsedIsKeptAsideAndTheGameStartsAfresh) {
  ScratchDir dir("bt-resume-damaged");
  setenv("BLUFF_TABLE_DB_PASSWORD", "resume-test", 1);
  {
    AppProcess app(Args(dir, 21));
    Tap(app, kStart);
    Player player(app);
    ASSERT_EQ(player.ActOnce(), Acted::Played);
    app.Send(R"({"cmd":"advance","ms":500})");
    app.Kill();
  }
  const std::string file = (dir.path / "MyDB.db").string();
  {
    // A second card 0x05 in seat 1's hand: no table the game can be in.
    docdb::Database db(file, "resume-test");
    docdb::Collection rounds = db.GetCollection("Round");
    docdb::Document stored = *rounds.FindOne("Name", "Tarvix");
    stored["Round"]["hands"][1].push_back(0x05);
    stored["Round"]["hands"][2].push_back(0x05);
    rounds.Update(stored);
  }
  {
    AppProcess app(Args(dir, 21));
    app.Send(R"({"cmd":"advance","ms":500})");
    json state = app.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["table"]["GameInProgress"], false) << "a new round waits for the start control";
    app.Send(R"({"cmd":"quit"})");
    app.Wait();
  }
  docdb::Database db(file, "resume-test");
  std::vector<docdb::Document> kept = db.GetCollection("RoundBroken").FindAll();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["Why"], "a card is in two places");
  EXPECT_EQ(db.GetCollection("Round").FindOne("Name", "Tarvix").value()["Round"]["phase"], "none");
  unsetenv("BLUFF_TABLE_DB_PASSWORD");
}

}  // namespace

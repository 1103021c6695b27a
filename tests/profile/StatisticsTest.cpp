// The statistics: counted from the table's events, kept in a record of their
// own beside the profile, which they never change.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/docdb/Database.h"
#include "platform/engine/Paths.h"
#include "hubs/DbManager.h"
#include "profile/Statistics.h"
#include "hubs/GAction.h"
#include "tests/profile/ProfileTestSupport.h"

namespace {

constexpr const char* kPassword = "test-stats-password";

TableEvent Play(int seat, int rank, std::vector<int> cards) {
  TableEvent e;
  e.kind = TableEvent::Kind::Play;
  e.seat = seat;
  e.rank = rank;
  // Counted before the cards are moved out of the parameter on the next line.
  e.count = static_cast<int>(cards.size());
  e.cards = std::move(cards);
  return e;
}
TableEvent Check(int checker, bool playTrue) {
  TableEvent e;
  e.kind = TableEvent::Kind::Check;
  e.seat = checker;
  // The checked seat is the one before the checker: checker 0 checks seat 2, checker 1 checks seat
  // 0. The taker is the checker after a true play and the checked seat after a bluff, so Check(1,
  // false) is the human's bluff found out.
  e.otherSeat = (checker + 2) % 3;
  e.playTrue = playTrue;
  e.taker = playTrue ? checker : e.otherSeat;
  return e;
}
TableEvent End(int winner) {
  TableEvent e;
  e.kind = TableEvent::Kind::GameEnd;
  e.seat = winner;
  return e;
}
TableEvent Match(bool humanWon) {
  TableEvent e;
  e.kind = TableEvent::Kind::MatchEnd;
  e.humanWon = humanWon;
  return e;
}

// Events raised through the static GAction::ATableEvent reach the keeper, which counts them in the
// static StatsKeeper::Stats and stores them in the profile's file. Since these statics outlive a
// test, TearDown has to put them back.
class Statistics : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Paths::SetDataDirOverride(dir.Path());
    DbManager::SetPasswordOverride(kPassword);
    DbManager::MyDb = MyDB{};
  }
  void TearDown() override {
    // Both components go while the test's directory and password are still set, so whatever their
    // destruction does cannot reach another data folder.
    keeper.reset();
    manager.reset();
    GAction::ATableEvent.Clear();
    StatsKeeper::ResetAll();
    DbManager::SetPasswordOverride("");
    engine::Paths::SetDataDirOverride("");
    DbManager::ASaveLoadData.Reset();
  }
  // A new run of the game: the store's creation step, then the keeper's.
  void Start() {
    // The previous run is gone before the new one begins, and its event handlers are cleared, so
    // an event is not counted by two keepers.
    keeper.reset();
    manager.reset();
    GAction::ATableEvent.Clear();
    manager = std::make_unique<DbManager>();
    manager->Awake();
    keeper = std::make_unique<StatsKeeper>();
    keeper->Awake();
  }
  // Opens a connection of its own for each call, so the answer comes from the file and not from
  // Stats or MyDb. Without a matching record the result is a null document.
  nlohmann::json StoredDocument(const std::string& collection) {
    docdb::Database db(dir.File("MyDB.db"), kPassword);
    auto found = db.GetCollection(collection).FindOne("Name", "Tarvix");
    return found ? *found : nlohmann::json();
  }

  profile_test::TempDir dir;
  std::unique_ptr<DbManager> manager;
  std::unique_ptr<StatsKeeper> keeper;
};

struct CountCase {
  const char* what;
  std::vector<TableEvent> events;
  MyStats expected;
};

TEST_F(Statistics, CountsWhatThePlayerDidAndWhatHappenedToThem) {
  // In the card values used here the low hex digit is the rank: 0x06 and 0x16 are both sixes,
  // while 0x17 is a seven and makes the play a bluff. In the rounds case, two wins give a run of
  // 2, the win of seat 2 ends it, and the last win starts a new run of 1.
  const CountCase cases[] = {
      {"a true play is no bluff", {Play(0, 6, {0x06, 0x16})}, {}},
      {"a play with one card off its rank is a bluff", {Play(0, 6, {0x06, 0x17})}, {.BluffsMade = 1}},
      {"computer seats' bluffs are theirs", {Play(1, 6, {0x07})}, {}},
      {"a check that finds a bluff", {Check(0, false)}, {.ChecksMade = 1, .ChecksCaughtBluff = 1}},
      {"a check of a true play", {Check(0, true)}, {.ChecksMade = 1}},
      {"the human's bluff found out", {Check(1, false)}, {.BluffsCaught = 1}},
      {"a true play of the human checked", {Check(1, true)}, {}},
      {"checks between computer seats", {Check(2, false)}, {}},
      {"rounds and the longest run",
       {End(0), End(0), End(2), End(0)},
       {.RoundsPlayed = 4, .RoundsWon = 3, .LongestWinRun = 2, .CurrentWinRun = 1}},
      {"matches", {Match(true), Match(false)}, {.MatchesPlayed = 2, .MatchesWon = 1}},
  };
  // The same events are first raised with no keeper awake, so the counts of the second pass can
  // only come from the keeper.
  for (const CountCase& c : cases) {
    StatsKeeper::Stats = MyStats{};
    for (const TableEvent& e : c.events) GAction::ATableEvent(e);
    EXPECT_EQ(StatsKeeper::Stats, MyStats{}) << c.what << ": nothing is counted before the keeper starts";
  }
  Start();
  for (const CountCase& c : cases) {
    // The counts add up across events, so each case has to begin at zero.
    StatsKeeper::Stats = MyStats{};
    for (const TableEvent& e : c.events) GAction::ATableEvent(e);
    EXPECT_EQ(StatsKeeper::Stats, c.expected) << c.what;
  }
}

TEST_F(Statistics, SurviveARestartAndResetToZero) {
  Start();
  GAction::ATableEvent(Check(0, false));
  GAction::ATableEvent(End(0));
  Start();
  EXPECT_EQ(StatsKeeper::Stats, (MyStats{.RoundsPlayed = 1, .RoundsWon = 1, .ChecksMade = 1, .ChecksCaughtBluff = 1,
                                         .LongestWinRun = 1, .CurrentWinRun = 1}));
  // The start that follows loads the stored record, so a reset that cleared only the memory would
  // show the old counts again.
  StatsKeeper::Reset();
  Start();
  EXPECT_EQ(StatsKeeper::Stats, MyStats{});
}

TEST_F(Statistics, AProfileFromBeforeStatisticsLoadsIntactAndGetsFreshOnes) {
  // The file an earlier build wrote: the profile record and nothing else.
  MyDB old;
  old.PlayerName = {"Ingrid", "Bo", "Carmen"};
  // These add up to 300 with no score at 0 or below; otherwise the start would rewrite the record
  // and the comparison with its earlier state would fail.
  old.Score = {140, 90, 70};
  old.Diamond = 9;
  old.CardBackPatternId = 5;
  {
    docdb::Database db(dir.File("MyDB.db"), kPassword);
    auto collection = db.GetCollection("MyData");
    collection.Insert(old);
  }
  const nlohmann::json before = StoredDocument("MyData");
  Start();
  EXPECT_EQ(DbManager::MyDb.PlayerName, old.PlayerName);
  EXPECT_EQ(DbManager::MyDb.Score, old.Score);
  EXPECT_EQ(DbManager::MyDb.Diamond, 9);
  EXPECT_EQ(DbManager::MyDb.CardBackPatternId, 5);
  EXPECT_EQ(StatsKeeper::Stats, MyStats{});
  // A win for seat 1 counts as a round played but not won, and is enough to have the statistics
  // stored.
  GAction::ATableEvent(End(1));
  // The statistics went into their own record; the profile's is as it was.
  EXPECT_EQ(StoredDocument("MyData"), before);
  // The fallback of -1 tells a missing field from a stored 0.
  EXPECT_EQ(StoredDocument("MyStats").value("RoundsPlayed", -1), 1);
  // And the profile saves as before, with no statistics in it.
  DbManager::ASaveLoadData(true);
  EXPECT_FALSE(StoredDocument("MyData").contains("RoundsPlayed"));
}

// The records beside the profile keep their connection between saves; a
// file changed under the running game must still get the next save.
TEST_F(Statistics, ASaveAfterTheFileWasReplacedOrRemovedGoesIntoTheFileNowThere) {
  const std::string file = dir.File("MyDB.db");
  const struct {
    const char* what;
    void (*change)(const std::string& file);
  } cases[] = {
      {"replaced by a copy of itself",
       [](const std::string& f) {
         const std::string bytes = profile_test::ReadBytes(f);
         // Renaming keeps the old file alive under another name, where a connection that is still
         // open would go on writing; the copy at the old path is a different file with the same
         // bytes.
         std::filesystem::rename(f, f + ".old");
         profile_test::WriteBytes(f, bytes);
       }},
      {"removed", [](const std::string& f) { std::filesystem::remove(f); }},
  };
  for (const auto& c : cases) {
    // Gives each case a fresh file; on the first pass there is none to remove, which is no error.
    std::filesystem::remove(file);
    Start();
    StatsKeeper::Stats = MyStats{};
    GAction::ATableEvent(End(0));
    c.change(file);
    GAction::ATableEvent(End(0));
    // The replaced file held a count of 1 and the removed one is gone, so a 2 shows that the
    // second save reached the file now at this path with the full count from memory.
    EXPECT_EQ(StoredDocument("MyStats").value("RoundsPlayed", -1), 2) << c.what;
  }
}

// The soak plays fresh profiles one after another in one emptied file.
TEST_F(Statistics, AnEmptiedFileStartsAFreshProfileUnderItsOwnSalt) {
  const std::string file = dir.File("MyDB.db");
  Start();
  DbManager::MyDb.Diamond = 7;
  DbManager::ASaveLoadData(true);
  GAction::ATableEvent(End(0));
  // The run is ended first, so that none of its components is still using the file when it is
  // emptied.
  keeper.reset();
  manager.reset();
  // The file's first 16 bytes are its salt, which emptying has to leave unchanged.
  const std::string salt = profile_test::ReadBytes(file).substr(0, 16);
  ASSERT_TRUE(DbManager::EmptyFile(file));
  EXPECT_EQ(profile_test::ReadBytes(file).substr(0, 16), salt);
  DbManager::MyDb = MyDB{};
  // A count that is deliberately wrong: if the start left Stats alone, the 5 would still be there
  // instead of the zeros expected below.
  StatsKeeper::Stats = MyStats{.RoundsPlayed = 5};
  Start();
  EXPECT_EQ(DbManager::MyDb.Diamond, MyDB{}.Diamond);
  EXPECT_EQ(StatsKeeper::Stats, MyStats{});
  EXPECT_EQ(StoredDocument("MyData").value("Diamond", -1), MyDB{}.Diamond) << "the fresh profile is stored";
}

TEST_F(Statistics, ARecordWithUnknownOrMissingFieldsStillLoads) {
  MyStats s;
  // Covers three cases in one document: a readable count is taken, an unknown field is ignored,
  // and text where a number belongs leaves ChecksMade at 0 without failing the load. Counts that
  // are absent stay at 0 too.
  nlohmann::json document = {{"RoundsWon", 4}, {"FutureField", "x"}, {"ChecksMade", "bad"}};
  document.get_to(s);
  EXPECT_EQ(s, (MyStats{.RoundsWon = 4}));
}

}  // namespace

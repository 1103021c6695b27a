#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "hubs/DbManager.h"
#include "platform/docdb/Database.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "tests/profile/ProfileTestSupport.h"

namespace {

constexpr const char* kPassword = "crash-test-password";

// Every field follows from one number, so a record mixing two saves shows.
// The long name spreads the record over several pages.
MyDB Numbered(int n) {
  MyDB p;
  p.PlayerName = {"Player " + std::to_string(n), std::string(3000, static_cast<char>('a' + n % 26)) + std::to_string(n),
                  "Seat " + std::to_string(n)};
  p.HairId = {n % 8, (n + 1) % 8, (n + 2) % 8};
  p.AvatarColors = {{{n, n + 1, n + 2}, {n + 3, n + 4, n + 5}, {n + 6, n + 7, n + 8}}};
  p.Score = {n, -n, n % 100};
  p.Diamond = n;
  p.CardBackPatternId = n % 8;
  return p;
}

bool IsWhole(const MyDB& stored) {
  MyDB expected = Numbered(stored.Diamond);
  expected.Id = stored.Id;
  return stored == expected;
}

class ProfileCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetDataDirOverride(dir.Path());
    DbManager::SetPasswordOverride(kPassword);
    engine::Log::Reset();
  }
  void TearDown() override {
    DbManager::SetPasswordOverride("");
    engine::Paths::SetDataDirOverride("");
    DbManager::ASaveLoadData.Reset();
  }
  profile_test::TempDir dir;
};

// A process killed at a random moment of a save, a few hundred times: each
// time the file opens with the password and holds one whole profile, the one
// before the interrupted save or the one it wrote.
TEST_F(ProfileCrash, KilledMidSaveLeavesAWholeProfile) {
  DbManager manager;
  manager.Awake();
  DbManager::MyDb = Numbered(0);
  DbManager::ASaveLoadData(true);
  const std::string file = dir.File("MyDB.db");

  // Kills land anywhere in the first few saves, however fast this build
  // saves: the window is a few times one measured save.
  auto began = std::chrono::steady_clock::now();
  for (int n = 1; n <= 5; ++n) {
    DbManager::MyDb = Numbered(n);
    DbManager::ASaveLoadData(true);
  }
  auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count() / 5;
  const int windowMicros = static_cast<int>(std::clamp<int64_t>(3 * saveMicros, 2000, 20000));

  const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  SCOPED_TRACE("seed " + std::to_string(seed) + ", window " + std::to_string(windowMicros) + " us");
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killAfterMicros(0, windowMicros);

  constexpr int kRounds = 300;
  int lastSeen = 5, advanced = 0, journalsLeft = 0;
  for (int round = 1; round <= kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      for (int n = round * 1000;; ++n) {
        DbManager::MyDb = Numbered(n);
        DbManager::ASaveLoadData(true);
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child did not start";
    close(ready[0]);
    usleep(static_cast<useconds_t>(killAfterMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself in round " << round;
    if (std::filesystem::exists(file + "-journal")) ++journalsLeft;

    docdb::Database db(file, kPassword);
    auto collection = db.GetCollection("MyData");
    ASSERT_EQ(collection.Count(), 1) << "round " << round;
    std::optional<MyDB> stored = collection.FindOne<MyDB>("Name", "Tarvix");
    ASSERT_TRUE(stored) << "round " << round;
    ASSERT_TRUE(IsWhole(*stored)) << "round " << round << ": a torn profile, Diamond " << stored->Diamond;
    if (stored->Diamond != lastSeen) ++advanced;
    lastSeen = stored->Diamond;
  }
  RecordProperty("kill_window_us", windowMicros);
  RecordProperty("rounds_with_journal_left", journalsLeft);
  RecordProperty("rounds_with_new_profile", advanced);
  EXPECT_GT(journalsLeft, 0) << "no kill landed inside a save";
  EXPECT_GT(advanced, 0) << "no save completed before a kill";

  // The game itself starts on the last whole profile, nothing moved aside.
  DbManager next;
  next.Awake();
  EXPECT_EQ(DbManager::MyDb.Diamond, lastSeen);
  EXPECT_TRUE(dir.Matching("MyDB.db.broken-").empty());
}

}  // namespace

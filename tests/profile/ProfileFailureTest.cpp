// Where the profile lives and what happens when it cannot be loaded or
// saved: any folder name works; a failure is told once on stderr, the game
// plays on, and nothing empty is left behind on a full disk.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/engine/Prefs.h"
#include "profile/ProfileNotice.h"
#include "tests/profile/ProfileStoreFixture.h"

namespace {

using namespace profile_test;

class ProfilePlaces : public ProfileStore {
 protected:
  void SetUp() override {
    ProfileStore::SetUp();
    ProfileNotice::ResetAll();
  }
  void TearDown() override {
    ProfileNotice::ResetAll();
    unsetenv("XDG_DATA_HOME");
    ProfileStore::TearDown();
  }
};

// Runs `body` in a child process whose standard error is returned; the
// child's exit status must be 0.
std::string StderrOfChild(const std::function<void()>& body) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  return text;
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(ProfilePlaces, AnyFolderNameLoadsAndSaves) {
  const char* names[] = {"semi;colon", "a=b", "with  spaces ", "x;password=y;filename=z", "Ünïcødé Профиль 玩家 ผู้เล่น",
                         "'quote\"s"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::string folder = dir.File(name) + "/";
    DbManager::SetDataDirOverride(folder);
    Start();
    DbManager::MyDb.Diamond = 3;
    DbManager::ASaveLoadData(true);
    DbManager::MyDb.Diamond = 0;
    Start();
    EXPECT_EQ(DbManager::MyDb.Diamond, 3);
    EXPECT_EQ(manager->FilePath(), folder + "MyDB.db");
    EXPECT_EQ(Stored(folder + "MyDB.db").Diamond, 3);
    EXPECT_FALSE(LogHas("could not")) << engine::Log::All().back();
  }
}

TEST_F(ProfilePlaces, FolderNameFromXdgDataHomeLoadsAndSaves) {
  const std::string home = dir.File("data;home=x é");
  const std::string testData = std::getenv("BLUFF_TABLE_DATA_DIR");
  unsetenv("BLUFF_TABLE_DATA_DIR");
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  engine::Paths::SetDataDirOverride("");
  Start();
  setenv("BLUFF_TABLE_DATA_DIR", testData.c_str(), 1);
  EXPECT_EQ(manager->FilePath(), home + "/bluff-table/MyDB.db");
  DbManager::MyDb.Diamond = 4;
  DbManager::ASaveLoadData(true);
  EXPECT_EQ(Stored(home + "/bluff-table/MyDB.db").Diamond, 4);
}

// Places a profile can never be kept: the game plays on with the profile in
// memory, and the player hears of it once.
TEST_F(ProfilePlaces, FolderThatCannotHoldTheProfileIsToldOnceAndTheGamePlaysOn) {
  profile_test::WriteBytes(dir.File("plain-file"), "x");
  struct Case {
    const char* what;
    std::string folder;
  };
  const Case cases[] = {
      {"the data folder is a file", dir.File("plain-file")},
      {"the data folder is /dev/null", "/dev/null"},
      {"the data folder lies below a file", dir.File("plain-file") + "/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string err = StderrOfChild([&] {
      DbManager::SetDataDirOverride(c.folder);
      engine::Log::OpenFile("");
      Start();
      ExpectSameFields(DbManager::MyDb, MyDB{});
      for (int i = 0; i < 3; ++i) {
        DbManager::MyDb.Diamond = i;
        DbManager::ASaveLoadData(true);
        DbManager::ASaveLoadData(false);
      }
      EXPECT_EQ(DbManager::MyDb.Diamond, 2) << "the in-memory profile plays on";
      EXPECT_TRUE(ProfileNotice::Told());
    });
    EXPECT_EQ(LineCount(err), 1) << err;
    EXPECT_EQ(err.rfind("bluff-table: ", 0), 0u) << err;
    EXPECT_NE(err.find("could not be loaded"), std::string::npos) << err;
    EXPECT_EQ(err.find(kPassword), std::string::npos);
  }
}

TEST_F(ProfilePlaces, ReadOnlyFolderIsToldOnce) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Start();
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string err = StderrOfChild([&] {
    Start();
    DbManager::MyDb.Diamond = 5;
    DbManager::ASaveLoadData(true);
    DbManager::ASaveLoadData(true);
  });
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(LineCount(err), 1) << err;
  EXPECT_NE(err.find("was not saved"), std::string::npos) << err;
}

// A full disk, as a process limited to files of size 0 sees it: neither the
// profile nor the preferences leave an empty or temporary file.
TEST_F(ProfilePlaces, FullDiskLeavesNoEmptyFiles) {
  std::string err = StderrOfChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    engine::Log::OpenFile("");
    Start();
    DbManager::MyDb.Diamond = 1;
    DbManager::ASaveLoadData(true);
    engine::Prefs::Reload();
    engine::Prefs::SetInt("YYID", 3);
  });
  EXPECT_EQ(LineCount(err), 1) << err;
  std::vector<std::string> left;
  for (auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path().filename().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

// Another program holds the file locked while the game starts: the run
// plays on a default profile and, once the lock is gone, its first save
// loads the stored profile and adds the diamonds won meanwhile.
TEST_F(ProfilePlaces, DiamondsWonWhileTheFileWasLockedAreAddedToTheStoredProfile) {
  Start();
  DbManager::MyDb.Diamond = 30;
  DbManager::MyDb.PlayerName[0] = "Ingrid";
  DbManager::ASaveLoadData(true);
  std::string err = StderrOfChild([&] {
    {
      auto holder = OpenFile(DbFile());
      holder.Execute("BEGIN EXCLUSIVE");
      Start();
      holder.Execute("ROLLBACK");
    }
    ExpectSameFields(DbManager::MyDb, MyDB{});
    AddDiamonds(DbManager::MyDb);
    AddDiamonds(DbManager::MyDb);
    DbManager::ASaveLoadData(true);
    EXPECT_EQ(DbManager::MyDb.Diamond, 32);
    EXPECT_EQ(DbManager::MyDb.PlayerName[0], "Ingrid");
    EXPECT_EQ(Stored(DbFile()).Diamond, 32);
    DbManager::MyDb.Diamond = 33;
    DbManager::ASaveLoadData(true);
    EXPECT_EQ(Stored(DbFile()).Diamond, 33);
  });
  EXPECT_EQ(LineCount(err), 1) << err;
  EXPECT_NE(err.find("could not be loaded"), std::string::npos) << err;
}

}  // namespace

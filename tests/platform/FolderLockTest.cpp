/*
 * Checks that a folder lock has one holder at a time, within one process and between two, and that
 * a lock file that cannot be made is reported with an error text. Each test declares its LockDir
 * before any lock, so the directory outlives the locks and is then removed. The two-process test
 * waits on a pipe until the child holds the lock.
 */
#include "platform/engine/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::FolderLock;

struct LockDir {
  // The process id keeps test processes running side by side in separate directories.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bt-folder-lock-" + std::to_string(getpid()));
  LockDir() { std::filesystem::create_directories(path); }
  ~LockDir() { std::filesystem::remove_all(path); }
};

TEST(FolderLock, OneHolderAtATimeAndFreeOnceReleased) {
  LockDir dir;
  FolderLock first = FolderLock::Take(dir.path.string(), "game.lock");
  ASSERT_TRUE(first.Held()) << first.Error();
  EXPECT_EQ(FolderLock::Take(dir.path.string(), "game.lock").Result(), FolderLock::Outcome::HeldElsewhere);
  FolderLock moved = std::move(first);
  EXPECT_FALSE(first.Held());
  EXPECT_EQ(FolderLock::Take(dir.path.string(), "game.lock").Result(), FolderLock::Outcome::HeldElsewhere);
  moved.Release();
  EXPECT_TRUE(FolderLock::Take(dir.path.string(), "game.lock").Held());
  EXPECT_TRUE(std::filesystem::exists(dir.path / "game.lock")) << "the lock file stays for the next run";
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  LockDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    FolderLock lock = FolderLock::Take(dir.path.string(), "game.lock");
    char byte = lock.Held() ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    pause();
    // _exit skips destructors, so the child never removes the directory its parent still uses.
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_EQ(FolderLock::Take(dir.path.string(), "game.lock").Result(), FolderLock::Outcome::HeldElsewhere);
  kill(child, SIGKILL);
  // kill only sends the signal; waiting makes sure the child is gone before the lock is tried
  // again.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(FolderLock::Take(dir.path.string(), "game.lock").Held());
}

TEST(FolderLock, NoLockFileCanBeMadeWhereThereIsNoFolder) {
  LockDir dir;
  std::ofstream(dir.path / "plain-file") << "x";
  for (std::string folder : {(dir.path / "plain-file").string(), std::string("/dev/null"), (dir.path / "missing").string()}) {
    FolderLock lock = FolderLock::Take(folder, "game.lock");
    EXPECT_EQ(lock.Result(), FolderLock::Outcome::Unavailable) << folder;
    EXPECT_FALSE(lock.Error().empty()) << folder;
  }
}

}  // namespace

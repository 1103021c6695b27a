// Where the game's files go and how the log keeps its size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentVariable {
 public:
  // A null value removes the variable for the test, which is not the same as setting it to an
  // empty string.
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may no longer hold the old value once
    // setenv or unsetenv has run.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Kept as a pointer, so the name must outlive this object; the tests pass string literals.
  const char* name_;
  // Empty when the variable was not set, so the destructor removes it again instead of leaving an
  // empty value.
  std::optional<std::string> old_;
};

struct XdgCase {
  const char* xdgDataHome;
  const char* expected;  // the data directory with HOME=/home/player
};

class DataDirFromTheEnvironment : public ::testing::TestWithParam<XdgCase> {};

TEST_P(DataDirFromTheEnvironment, OnlyAnAbsoluteXdgDataHomeIsUsed) {
  // Unset first, so that a value in the developer's own environment cannot decide the result.
  EnvironmentVariable own("BLUFF_TABLE_DATA_DIR", nullptr);
  EnvironmentVariable home("HOME", "/home/player");
  EnvironmentVariable xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
  engine::Paths::SetDataDirOverride("");
  EXPECT_EQ(engine::Paths::DataDir(), GetParam().expected);
}

// Unset, empty and relative values all fall back to HOME. The tilde is expanded by a shell, not by
// the environment, so "~/data" is a relative path here.
INSTANTIATE_TEST_SUITE_P(Values, DataDirFromTheEnvironment,
                         ::testing::Values(XdgCase{nullptr, "/home/player/.local/share/bluff-table/"},
                                           XdgCase{"", "/home/player/.local/share/bluff-table/"},
                                           XdgCase{"/data", "/data/bluff-table/"},
                                           XdgCase{"data", "/home/player/.local/share/bluff-table/"},
                                           XdgCase{"./data", "/home/player/.local/share/bluff-table/"},
                                           XdgCase{"~/data", "/home/player/.local/share/bluff-table/"}));

struct LogFiles : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bt-log-rotation-" + std::to_string(getpid()));
  std::filesystem::path log = dir / "game.log";
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The log is process-wide, so it is turned away from the file before the folder is removed;
    // later tests would otherwise inherit it.
    engine::Log::OpenFile("");
    engine::Log::Reset();
    std::filesystem::remove_all(dir);
  }
  // Writes whole 1024-byte lines, so a size that is not a multiple of 1024 is rounded up. The
  // exact size checks below need kRotateBytes to be such a multiple.
  static void WriteBytes(uintmax_t bytes) {
    const std::string line(1023, 'x');  // 1024 bytes with its newline
    for (uintmax_t written = 0; written < bytes; written += 1024) engine::Log::Write(line);
  }
};

TEST_F(LogFiles, TheLogMovesAsideAtItsSizeKeepingOneOldFile) {
  engine::Log::OpenFile(log.string());
  WriteBytes(engine::Log::kRotateBytes);
  // A log exactly at the limit stays where it is; the line that would take it past the limit
  // causes the move.
  EXPECT_EQ(std::filesystem::file_size(log), engine::Log::kRotateBytes);
  EXPECT_FALSE(std::filesystem::exists(dir / "game.log.1"));
  engine::Log::Write("the next line");
  EXPECT_EQ(std::filesystem::file_size(dir / "game.log.1"), engine::Log::kRotateBytes);
  // 13 characters and a newline: the line that caused the move starts the new file.
  EXPECT_EQ(std::filesystem::file_size(log), 14u);
  // With 14 bytes already there, this fill passes the limit and forces a second move, which must
  // replace game.log.1 and not make a game.log.2.
  WriteBytes(engine::Log::kRotateBytes);
  EXPECT_LE(std::filesystem::file_size(log), engine::Log::kRotateBytes);
  EXPECT_LE(std::filesystem::file_size(dir / "game.log.1"), engine::Log::kRotateBytes);
  EXPECT_FALSE(std::filesystem::exists(dir / "game.log.2"));
}

TEST_F(LogFiles, AFullLogLeftByAnEarlierRunIsMovedAsideAtStart) {
  // The temporary stream closes at the end of this statement, so the full file is on disk before
  // the log opens it.
  std::ofstream(log) << std::string(engine::Log::kRotateBytes, 'o');
  engine::Log::OpenFile(log.string());
  engine::Log::Write("a new run");
  EXPECT_EQ(std::filesystem::file_size(dir / "game.log.1"), engine::Log::kRotateBytes);
  // 9 characters and a newline.
  EXPECT_EQ(std::filesystem::file_size(log), 10u);
}

TEST_F(LogFiles, AShortLogIsAppendedTo) {
  std::ofstream(log) << "before\n";
  engine::Log::OpenFile(log.string());
  engine::Log::Write("after");
  // Read while the log is still open, so a written line must have reached the file by the time
  // Write returns.
  std::ifstream in(log);
  std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text, "before\nafter\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "game.log.1"));
}

}  // namespace

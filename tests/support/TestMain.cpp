#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  // Nothing a test does may touch the user's own profile or preferences.
  std::string dir = std::filesystem::temp_directory_path() / ("bluff-table-test-" + std::to_string(getpid()));
  setenv("BLUFF_TABLE_DATA_DIR", dir.c_str(), 1);
  // Nor the user's cache: the drawn art is kept beside the test's data.
  setenv("BLUFF_TABLE_CACHE_DIR", (dir + "/cache").c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}

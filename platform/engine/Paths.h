#pragma once
// Where the game keeps its files: the user's data directory (profile,
// preferences, log) and the read-only assets folder.
#include <string>

namespace engine {

class Paths {
 public:
  // `--data-dir` wins, then $BLUFF_TABLE_DATA_DIR, then
  // $XDG_DATA_HOME/bluff-table (when it is an absolute path), then
  // ~/.local/share/bluff-table.
  static std::string DataDir();
  static void SetDataDirOverride(const std::string& dir);
  // Creates the data directory if needed; false when it cannot be made.
  static bool EnsureDataDir();
  // $BLUFF_TABLE_ASSETS, else the source tree's assets folder.
  static std::string AssetsDir();
};

}  // namespace engine

#pragma once
// Where the game keeps its files: the user's data directory (profile,
// preferences, log) and the read-only assets folder.
#include <string>

namespace engine {

class Paths {
 public:
  // `--data-dir` wins, then $BLUFF_TABLE_DATA_DIR, then the system's folder
  // (SystemDirs.h: on the desktop $XDG_DATA_HOME/bluff-table when that is an
  // absolute path, else ~/.local/share/bluff-table).
  static std::string DataDir();
  static void SetDataDirOverride(const std::string& dir);
  // Creates the data directory if needed; false when it cannot be made.
  static bool EnsureDataDir();
  // $BLUFF_TABLE_CACHE_DIR, else the system's cache folder (SystemDirs.h),
  // with a trailing slash. Not made here: a cache that cannot be written is
  // only slower.
  static std::string CacheDir();
  // $BLUFF_TABLE_ASSETS, else the installed assets beside the program
  // (bin/../share/bluff-table), else, for a program run from the build
  // folder, the source tree's assets folder.
  static std::string AssetsDir();
};

// What the assets folder is chosen from; every path may be relative.
struct AssetsLookup {
  std::string envOverride;        // $BLUFF_TABLE_ASSETS, empty when unset
  std::string programPath;        // the running program
  std::string installedRelative;  // from the program's folder to the installed assets
  std::string buildDir;           // the build folder (development only)
  std::string sourceAssets;       // the source tree's assets (development only)
};
// The folder, with a trailing slash. A program outside the build folder
// never falls back on the source tree: an installed game whose assets are
// missing reports them missing from where they should be.
std::string ChooseAssetsDir(const AssetsLookup& lookup);

}  // namespace engine

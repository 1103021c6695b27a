#pragma once
// The operating system's folders for the game's own data and its cache, the
// one part of Paths that differs between systems: the desktop follows the XDG base
// directory rules (SystemDirsDesktop.cpp); a phone port answers with the
// app's internal storage (docs/android.md).
#include <string>

namespace engine {

// Without a trailing slash.
std::string SystemDataDir();
// The folder for files the game can always make again (the drawn art): on
// the desktop $XDG_CACHE_HOME/bluff-table, else ~/.cache/bluff-table.
std::string SystemCacheDir();
// A folder for the throwaway files of one run (a soak's profiles): one the
// system keeps in memory where it has one ($XDG_RUNTIME_DIR, else
// /dev/shm), so that the profile's flushes to disk cost nothing there;
// else the temporary folder.
std::string SystemScratchDir();

}  // namespace engine

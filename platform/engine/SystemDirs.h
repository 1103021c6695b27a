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

}  // namespace engine

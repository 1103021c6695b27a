#pragma once
// The operating system's folder for the game's own data, the one part of
// Paths that differs between systems: the desktop follows the XDG base
// directory rules (SystemDirsDesktop.cpp); a phone port answers with the
// app's internal storage (docs/android.md).
#include <string>

namespace engine {

// Without a trailing slash.
std::string SystemDataDir();

}  // namespace engine

#pragma once
// Reading a file the game ships with (the language table, the rules text,
// the names list), by its path under the assets folder. The desktop reads
// the folder on disk (AssetFilesDesktop.cpp); a phone port reads the
// package's assets through SDL_RWFromFile (docs/android.md).
#include <optional>
#include <string>

namespace engine {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadAssetFile(const std::string& path);

}  // namespace engine

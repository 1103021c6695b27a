#pragma once
// A file written whole or not at all: the bytes go into a file of their own
// beside it (named for this process, as two copies of the game may write at
// once), which is renamed over the old one. A failed write leaves the old
// file as it was and no temporary file behind.
#include <string>

namespace engine {

// "" once `path` holds `bytes`; else why not.
std::string ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace engine

#include "platform/engine/SystemDirs.h"

#include <cstdlib>

namespace engine {

// $XDG_DATA_HOME/bluff-table, else ~/.local/share/bluff-table. A relative
// XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say:
// it would move with the working directory.
std::string SystemDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/bluff-table";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/bluff-table";
}

}  // namespace engine

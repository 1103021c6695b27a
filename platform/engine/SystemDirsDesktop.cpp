#include "platform/engine/SystemDirs.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/bluff-table, else ~/.local/share/bluff-table. A relative
// XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say:
// it would move with the working directory.
namespace {
std::string XdgDir(const char* variable, const char* underHome) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::string(xdg) + "/bluff-table";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + underHome + "/bluff-table";
}
}  // namespace

std::string SystemDataDir() { return XdgDir("XDG_DATA_HOME", "/.local/share"); }

// $XDG_CACHE_HOME/bluff-table, else ~/.cache/bluff-table, by the same rules.
std::string SystemCacheDir() { return XdgDir("XDG_CACHE_HOME", "/.cache"); }

std::string SystemScratchDir() {
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' &&
                                                           std::filesystem::is_directory(runtime, ec))
    return runtime;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path(ec).string();
}

}  // namespace engine

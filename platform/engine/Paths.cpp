#include "platform/engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
std::string& Override() { static std::string dir; return dir; }
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}
}  // namespace

std::string Paths::DataDir() {
  if (!Override().empty()) return WithSlash(Override());
  if (const char* env = std::getenv("BLUFF_TABLE_DATA_DIR"); env && *env) return WithSlash(env);
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
  // directory rules say: it would move with the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return WithSlash(std::string(xdg) + "/bluff-table");
  const char* home = std::getenv("HOME");
  return WithSlash(std::string(home && *home ? home : ".") + "/.local/share/bluff-table");
}

void Paths::SetDataDirOverride(const std::string& dir) { Override() = dir; }

bool Paths::EnsureDataDir() {
  std::error_code ec;
  std::filesystem::create_directories(DataDir(), ec);
  return std::filesystem::is_directory(DataDir(), ec);
}

std::string Paths::AssetsDir() {
  if (const char* env = std::getenv("BLUFF_TABLE_ASSETS"); env && *env) return WithSlash(env);
  return WithSlash(BT_ASSETS_DIR);
}

}  // namespace engine

/*
 * Works out the folders the game uses, each ending in a slash unless empty, so that a file name
 * can be appended directly. The environment is read at each call; only the data directory override
 * is remembered. For the assets, one function gathers the inputs and another chooses from them.
 */
#include "platform/engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/SystemDirs.h"

namespace engine {
namespace {
// Empty means no override: setting "" brings back the environment and system choices.
std::string& Override() { static std::string dir; return dir; }
std::string WithSlash(std::string dir) {
  // An empty path stays empty, since a lone "/" would name the root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}
}  // namespace

std::string Paths::DataDir() {
  if (!Override().empty()) return WithSlash(Override());
  if (const char* env = std::getenv("BLUFF_TABLE_DATA_DIR"); env && *env) return WithSlash(env);
  return WithSlash(SystemDataDir());
}

std::string Paths::CacheDir() {
  if (const char* env = std::getenv("BLUFF_TABLE_CACHE_DIR"); env && *env) return WithSlash(env);
  return WithSlash(SystemCacheDir());
}

void Paths::SetDataDirOverride(const std::string& dir) { Override() = dir; }

bool Paths::EnsureDataDir() {
  std::error_code ec;
  std::filesystem::create_directories(DataDir(), ec);
  // The answer comes from this check, so a directory that already existed counts as success.
  return std::filesystem::is_directory(DataDir(), ec);
}

namespace {
// Whether `path` lies in `folder`, compared after resolving links and "..".
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec;
  std::string p = std::filesystem::weakly_canonical(path, ec).string();
  std::string f = std::filesystem::weakly_canonical(folder, ec).string();
  if (ec || f.empty()) return false;
  f = WithSlash(f);
  // The trailing slash keeps "/a/build2/x" from passing as inside "/a/build".
  return p.compare(0, f.size(), f) == 0;
}
}  // namespace

std::string ChooseAssetsDir(const AssetsLookup& lookup) {
  if (!lookup.envOverride.empty()) return WithSlash(lookup.envOverride);
  if (lookup.programPath.empty()) return WithSlash(lookup.sourceAssets);
  std::filesystem::path program(lookup.programPath);
  // "/opt/g/bin/game" with "../share/g" gives "/opt/g/share/g".
  std::string installed = (program.parent_path() / lookup.installedRelative).lexically_normal().string();
  std::error_code ec;
  if (std::filesystem::is_directory(installed, ec) || !IsInside(program, lookup.buildDir))
    return WithSlash(installed);
  return WithSlash(lookup.sourceAssets);
}

std::string Paths::AssetsDir() {
  AssetsLookup lookup;
  if (const char* env = std::getenv("BLUFF_TABLE_ASSETS"); env && *env) lookup.envOverride = env;
  std::error_code ec;
  lookup.programPath = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  lookup.installedRelative = BT_INSTALLED_ASSETS;
  lookup.buildDir = BT_BUILD_DIR;
  lookup.sourceAssets = BT_ASSETS_DIR;
  return ChooseAssetsDir(lookup);
}

}  // namespace engine

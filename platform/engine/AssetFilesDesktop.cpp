/*
 * Reads a whole asset from disk in binary mode, so newlines stay as stored; a file that cannot be
 * opened gives nullopt.
 */
#include "platform/engine/AssetFiles.h"

#include <fstream>
#include <iterator>

#include "platform/engine/Paths.h"

namespace engine {

std::optional<std::string> ReadAssetFile(const std::string& path) {
  std::ifstream in(Paths::AssetsDir() + path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace engine

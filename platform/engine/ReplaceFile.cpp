/*
 * Writes the bytes to a temporary file in the same folder, then renames it over the target, so a
 * reader finds either the old contents or the new.
 */
#include "platform/engine/ReplaceFile.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace engine {

std::string ReplaceFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + temporary;
    out << bytes;
    // Closing flushes the buffered bytes, so a full disk shows up in the check below, before the
    // old file is replaced.
    out.close();
    if (out.fail()) {
      std::remove(temporary.c_str());
      return "write failed";
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return "rename failed";
  }
  return "";
}

}  // namespace engine

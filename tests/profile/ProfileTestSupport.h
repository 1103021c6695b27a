#pragma once
// A temporary directory of its own for each test, so parallel runs never
// share a profile file, and small file helpers.
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDataDir.h"

namespace profile_test {

// Each test's own directory for the profile file.
using TempDir = TempDataDir;

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

}  // namespace profile_test

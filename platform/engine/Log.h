#pragma once
// The debug log: one text per call, appended to the log file and kept in a
// buffer that the automation reads; optionally echoed to stderr.
// The file is rotated: once it would pass kRotateBytes it is renamed to
// "<path>.1", replacing the previous old file, and a new one is begun.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static constexpr uintmax_t kRotateBytes = 1024 * 1024;

  static void Write(std::string_view text);
  // Where lines go from now on; an empty path keeps them in memory only.
  static void OpenFile(const std::string& path);
  static void SetEcho(bool toStderr);
  // Lines written since the last call (the automation's `log` command).
  static std::vector<std::string> TakeRecent();
  // Every line since start or the last Reset, for tests.
  static const std::vector<std::string>& All();
  static void Reset();
};

}  // namespace engine

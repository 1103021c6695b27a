#include "platform/engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace engine {
namespace {
struct LogState {
  std::ofstream file;
  std::string path;
  uintmax_t fileBytes = 0;
  bool echo = false;
  std::vector<std::string> all;
  size_t recentStart = 0;
};
LogState& State() { static LogState s; return s; }
// Bound so that a long soak does not grow memory without end.
constexpr size_t kMaxKept = 200000;

// The file in use moves to "<path>.1" (replacing the one before) and a new
// one is started, so the log keeps at most two files' worth on disk.
void Rotate(LogState& s) {
  if (s.file.is_open()) s.file.close();
  std::error_code ec;
  std::filesystem::rename(s.path, s.path + ".1", ec);
  s.file.open(s.path, std::ios::trunc);
  s.fileBytes = 0;
}

void Open(LogState& s) {
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(s.path, ec);
  s.fileBytes = ec ? 0 : size;
  if (s.fileBytes >= Log::kRotateBytes) Rotate(s);
  else s.file.open(s.path, std::ios::app);
}
}  // namespace

void Log::Write(std::string_view text) {
  auto& s = State();
  if (s.all.size() >= kMaxKept) {
    size_t drop = kMaxKept / 2;
    s.all.erase(s.all.begin(), s.all.begin() + drop);
    s.recentStart = s.recentStart > drop ? s.recentStart - drop : 0;
  }
  s.all.emplace_back(text);
  if (s.file.is_open()) {
    if (s.fileBytes + text.size() + 1 > kRotateBytes && s.fileBytes > 0) Rotate(s);
    s.file << text << '\n' << std::flush;
    s.fileBytes += text.size() + 1;
  }
  if (s.echo) std::cerr << text << '\n';
}

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  if (s.file.is_open()) s.file.close();
  s.path = path;
  if (!path.empty()) Open(s);
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

std::vector<std::string> Log::TakeRecent() {
  auto& s = State();
  std::vector<std::string> out(s.all.begin() + static_cast<long>(s.recentStart), s.all.end());
  s.recentStart = s.all.size();
  return out;
}

const std::vector<std::string>& Log::All() { return State().all; }

void Log::Reset() {
  auto& s = State();
  s.all.clear();
  s.recentStart = 0;
}

}  // namespace engine

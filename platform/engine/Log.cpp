#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {
struct LogState {
  std::ofstream file;
  bool echo = false;
  std::vector<std::string> all;
  size_t recentStart = 0;
};
LogState& State() { static LogState s; return s; }
// Bound so that a long soak does not grow memory without end.
constexpr size_t kMaxKept = 200000;
}  // namespace

void Log::Write(std::string_view text) {
  auto& s = State();
  if (s.all.size() >= kMaxKept) {
    size_t drop = kMaxKept / 2;
    s.all.erase(s.all.begin(), s.all.begin() + drop);
    s.recentStart = s.recentStart > drop ? s.recentStart - drop : 0;
  }
  s.all.emplace_back(text);
  if (s.file.is_open()) s.file << text << '\n' << std::flush;
  if (s.echo) std::cerr << text << '\n';
}

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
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

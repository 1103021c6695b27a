#include "platform/engine/Prefs.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace engine {
namespace {
struct PrefsState {
  bool loaded = false;
  nlohmann::json values = nlohmann::json::object();
};
PrefsState& State() { static PrefsState s; return s; }
std::string FilePath() { return Paths::DataDir() + "prefs.json"; }

nlohmann::json& Values() {
  auto& s = State();
  if (!s.loaded) {
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::ifstream in(FilePath());
    if (in) {
      auto parsed = nlohmann::json::parse(in, nullptr, false);
      if (parsed.is_object()) s.values = std::move(parsed);
      else Log::Write("preferences file unreadable, starting with defaults");
    }
  }
  return s.values;
}

void Save() {
  if (!Paths::EnsureDataDir()) { Log::Write("preferences not saved: data directory unavailable"); return; }
  std::string path = FilePath(), temp = path + ".tmp";
  // A write that fails (a full disk) leaves no temporary file behind.
  auto dropTemp = [&temp](const std::string& why) {
    std::remove(temp.c_str());
    Log::Write("preferences not saved: " + why);
  };
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!out) { Log::Write("preferences not saved: cannot write " + temp); return; }
    out << Values().dump(2);
    out.close();
    if (out.fail()) { dropTemp("write failed"); return; }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) dropTemp("rename failed");
}
}  // namespace

bool Prefs::HasKey(const std::string& key) { return Values().contains(key); }

int Prefs::GetInt(const std::string& key, int fallback) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end()) return fallback;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_string()) {
    try { return std::stoi(it->get<std::string>()); } catch (...) { return fallback; }
  }
  return fallback;
}

void Prefs::SetInt(const std::string& key, int value) { Values()[key] = value; Save(); }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

void Prefs::SetString(const std::string& key, const std::string& value) { Values()[key] = value; Save(); }

void Prefs::DeleteKey(const std::string& key) { Values().erase(key); Save(); }

std::string Prefs::DumpJson() { return Values().dump(); }

void Prefs::Reload() { State().loaded = false; }

}  // namespace engine

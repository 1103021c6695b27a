/*
 * Keeps named values in one JSON object in memory, backed by a file in the data directory. The
 * first access loads the file, later reads come from memory, and each change writes the whole
 * object out again. A file that is missing or cannot be used leaves an empty object, so getters
 * answer with their fallbacks.
 */
#include "platform/engine/Prefs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <iterator>
#include <system_error>

#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/ReplaceFile.h"

namespace engine {
namespace {
struct PrefsState {
  bool loaded = false;
  // Something that is not a file stands where the file goes: the values
  // live in memory only, and nothing is written over it.
  bool blocked = false;
  nlohmann::json values = nlohmann::json::object();
};
PrefsState& State() { static PrefsState s; return s; }
// Worked out at each call, so set any data directory override before the first access; otherwise
// values loaded from one folder are saved into another.
std::string FilePath() { return Paths::DataDir() + "prefs.json"; }

// A file that cannot be read as preferences is kept for a look, under a name
// of its own, and the game goes on from the defaults.
void SetAside(const std::string& path, const std::string& why) {
  std::string aside = path + ".damaged";
  std::error_code ec;
  // Moving the file away keeps the next Save from writing over it. An earlier ".damaged" file is
  // replaced.
  std::filesystem::rename(path, aside, ec);
  if (ec) Log::Write("preferences file " + why + ", starting with defaults (it could not be set aside: " + ec.message() + ")");
  else Log::Write("preferences file " + why + ", starting with defaults; it was set aside as " + aside);
}

void Load(PrefsState& s) {
  const std::string path = FilePath();
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  // No file is the ordinary first start: nothing is logged, and the first Save creates it.
  if (!std::filesystem::exists(status)) return;
  if (!std::filesystem::is_regular_file(status)) {
    s.blocked = true;
    Log::Write("preferences file " + path + " is not a file; starting with defaults and saving none");
    return;
  }
  std::string text;
  std::ifstream in(path, std::ios::binary);
  try {
    text.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::exception&) {
    in.setstate(std::ios::badbit);
  }
  // A failed open sets failbit without eofbit, so it ends here along with the badbit set above. An
  // empty file passes and goes to the parser.
  if (!in && !in.eof()) {
    Log::Write("preferences file " + path + " could not be read, starting with defaults");
    return;
  }
  std::string why;
  auto parsed = json_text::Parse(text, why);
  if (parsed && parsed->is_object()) s.values = std::move(*parsed);
  else SetAside(path, parsed ? "unreadable (not an object)" : "unreadable (" + why + ")");
}

nlohmann::json& Values() {
  auto& s = State();
  if (!s.loaded) {
    // Set before loading, so a file that fails to load is not tried again at every access.
    s.loaded = true;
    s.blocked = false;
    s.values = nlohmann::json::object();
    Load(s);
  }
  return s.values;
}

void Save() {
  Values();
  if (State().blocked) return;
  if (!Paths::EnsureDataDir()) { Log::Write("preferences not saved: data directory unavailable"); return; }
  // A text that is not UTF-8 is stored with replacement characters rather
  // than failing the save.
  std::string why = ReplaceFile(FilePath(), Values().dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!why.empty()) Log::Write("preferences not saved: " + why);
}
}  // namespace

bool Prefs::HasKey(const std::string& key) { return Values().contains(key); }

int Prefs::GetInt(const std::string& key, int fallback) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end()) return fallback;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_string()) {
    // Takes leading digits, so "12abc" gives 12; "abc" or a number too large for int throws and
    // gives the fallback.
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
  // Other types come back as JSON text: 5 as "5", true as "true".
  return it->dump();
}

void Prefs::SetString(const std::string& key, const std::string& value) { Values()[key] = value; Save(); }

void Prefs::DeleteKey(const std::string& key) { Values().erase(key); Save(); }

std::string Prefs::DumpJson() { return Values().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The next access discards the values in memory and reads the file again, which also lets a
// blocked path be looked at afresh.
void Prefs::Reload() { State().loaded = false; }

}  // namespace engine

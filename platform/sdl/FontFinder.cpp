/*
 * Puts a cache between the text system's font questions and the operating system. With a file set
 * by `Remember`, `Ask` looks first in this run's answers, then in those read from the file, and
 * only then calls `AskSystem`; without one, each question goes to the system. `CheckRemembered`
 * later repeats this run's questions and writes the file for the next start. One mutex guards the
 * shared `Memory`, and `Remember` has to come before the questions it should serve.
 */
#include "platform/sdl/FontFinder.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/ReplaceFile.h"
#include "platform/sdl/SystemFonts.h"

namespace engine::text {
namespace {

// Raise this when the layout or meaning of the entries changes: `Read` drops a file with another
// number.
constexpr int kFormat = 1;

// One question to the font service.
struct Question {
  std::string kind;  // "ready", "family", "coverage" or "pattern"
  std::string text;  // the family or the pattern
  bool bold = false;
  char32_t sample = 0;
  // Both maps are keyed by this, so every field that can change the answer has to be part of it.
  std::string Key() const {
    return kind + '\n' + text + '\n' + (bold ? "bold" : "regular") + '\n' + std::to_string(sample);
  }
};

struct Answer {
  FontFile file;
  std::string identity;  // of the file named: size and time, "" when none
  bool operator==(const Answer& o) const {
    return file.path == o.file.path && file.index == o.file.index && file.family == o.file.family &&
           file.found == o.file.found && identity == o.identity;
  }
};

struct Memory {
  std::mutex mutex;
  std::string file;                                         // "": not remembering
  std::map<std::string, Answer> stored;                     // the last run's
  std::map<std::string, std::pair<Question, Answer>> asked;  // this run's
  bool checked = false;
  size_t systemQuestions = 0;
};
Memory& M() {
  static Memory m;
  return m;
}

// A failed stat gives the same empty identity as an answer without a file. A remembered "not
// found" therefore matches and is reused until `CheckRemembered` asks again.
std::string Identity(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return "";
  return std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

// Where the desktop's font service is told to take its settings from:
// answers given under other values are not used. A change within the
// settings themselves is found by the check after the first frame.
std::string Environment() {
  std::string environment;
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    const char* value = std::getenv(name);
    environment += std::string(name) + "=" + (value ? value : "") + "\n";
  }
  return environment;
}

// The caller holds the mutex. Some kinds fill only part of the result: "ready" gives no path and
// "pattern" no family.
Answer AskSystem(Memory& m, const Question& q) {
  ++m.systemQuestions;
  FontFile file;
  if (q.kind == "ready") {
    file.found = system_fonts::Ready();
  } else if (q.kind == "family") {
    file = system_fonts::ByFamily(q.text, q.bold);
  } else if (q.kind == "coverage") {
    file = system_fonts::ByCoverage(q.sample);
  } else {
    file.path = system_fonts::ByPattern(q.text);
    file.found = !file.path.empty();
  }
  return {file, file.found ? Identity(file.path) : ""};
}

// The last run's answers; none from a missing, damaged or foreign file.
std::map<std::string, Answer> Read(const std::string& path) {
  std::map<std::string, Answer> answers;
  std::ifstream in(path);
  if (!in) return answers;
  // With exceptions turned off, text that does not parse gives a discarded value, which is not an
  // object and so ends in the empty result below.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object() || json.value("format", 0) != kFormat || json.value("environment", "") != Environment() ||
      !json.contains("answers") || !json["answers"].is_array())
    return answers;
  // `at` and `get` throw on a missing key or a wrong type. One such entry drops all the answers,
  // including those already read.
  try {
    for (const auto& entry : json["answers"]) {
      Question q{entry.at("kind").get<std::string>(), entry.at("text").get<std::string>(),
                 entry.at("bold").get<bool>(), static_cast<char32_t>(entry.at("sample").get<uint32_t>())};
      Answer a;
      a.file.path = entry.at("path").get<std::string>();
      a.file.index = entry.at("index").get<int>();
      a.file.family = entry.at("family").get<std::string>();
      a.file.found = entry.at("found").get<bool>();
      a.identity = entry.at("identity").get<std::string>();
      answers[q.Key()] = a;
    }
  } catch (const nlohmann::json::exception&) {
    answers.clear();
  }
  return answers;
}

// The question's parts are stored beside the answer because `Read` rebuilds the key from them.
void Write(const std::string& path, const std::map<std::string, std::pair<Question, Answer>>& answers) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [key, qa] : answers) {
    const auto& [q, a] = qa;
    list.push_back({{"kind", q.kind}, {"text", q.text}, {"bold", q.bold}, {"sample", static_cast<uint32_t>(q.sample)},
                    {"path", a.file.path}, {"index", a.file.index}, {"family", a.file.family},
                    {"found", a.file.found}, {"identity", a.identity}});
  }
  nlohmann::json json = {{"format", kFormat}, {"environment", Environment()}, {"answers", list}};
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  ReplaceFile(path, json.dump(1));  // two copies may write: each whole
}

FontFile Ask(const Question& q) {
  Memory& m = M();
  std::lock_guard lock(m.mutex);
  if (m.file.empty()) return AskSystem(m, q).file;
  std::string key = q.Key();
  // An answer once given stays the same for the rest of the run, even if its font file changes
  // meanwhile.
  if (auto found = m.asked.find(key); found != m.asked.end()) return found->second.second.file;
  Answer answer;
  auto stored = m.stored.find(key);
  // A stored answer counts only while its file has the same size and time; otherwise the system is
  // asked.
  if (stored != m.stored.end() && Identity(stored->second.file.path) == stored->second.identity)
    answer = stored->second;
  else
    answer = AskSystem(m, q);
  m.asked[key] = {q, answer};
  return answer.file;
}

}  // namespace

bool FontFinder::Ready() { return Ask({"ready", "", false, 0}).found; }

FontFile FontFinder::ByFamily(const std::string& family, bool bold) { return Ask({"family", family, bold, 0}); }

FontFile FontFinder::ByCoverage(char32_t sample) { return Ask({"coverage", "", false, sample}); }

std::string FontFinder::ByPattern(const std::string& pattern) { return Ask({"pattern", pattern, false, 0}).path; }

// Clearing `checked` allows one more check for the new file, while `systemQuestions` goes on
// counting over the whole process.
void FontFinder::Remember(const std::string& file) {
  Memory& m = M();
  std::lock_guard lock(m.mutex);
  m.file = file;
  m.stored = Read(file);
  m.asked.clear();
  m.checked = false;
}

void FontFinder::CheckRemembered() {
  Memory& m = M();
  std::lock_guard lock(m.mutex);
  if (m.file.empty() || m.checked) return;
  m.checked = true;
  // This run keeps the answers it started with; the next one gets these.
  std::map<std::string, std::pair<Question, Answer>> fresh;
  // Equal sizes plus a match for every asked key mean the two sets are the same. With 20 stored
  // and 19 asked, the file is rewritten without the question no longer asked.
  bool changed = m.stored.size() != m.asked.size();
  for (const auto& [key, qa] : m.asked) {
    // The fresh answer is compared with the stored one, and `asked` is left alone so that later
    // lookups in this run agree with earlier ones.
    Answer answer = AskSystem(m, qa.first);
    auto stored = m.stored.find(key);
    changed = changed || stored == m.stored.end() || !(stored->second == answer);
    fresh[key] = {qa.first, answer};
  }
  if (changed) Write(m.file, fresh);
}

// The emptied file name is what turns remembering off: `Ask` then goes straight to the system.
void FontFinder::Forget() {
  Memory& m = M();
  std::lock_guard lock(m.mutex);
  m.file.clear();
  m.stored.clear();
  m.asked.clear();
  m.checked = false;
}

size_t FontFinder::SystemQuestions() {
  Memory& m = M();
  std::lock_guard lock(m.mutex);
  return m.systemQuestions;
}

}  // namespace engine::text

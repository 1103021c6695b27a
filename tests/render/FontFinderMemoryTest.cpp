/*
 * Font lookups are remembered in a file between starts; these tests play several starts in one
 * process and count the questions that still reach the system. The fixture first records the
 * system's own answers with no memory in use, and later answers are held against them. A start
 * points the finder at the file, asks a fixed list of questions, then runs the check that brings
 * the file up to date. Between starts the tests edit, damage or delete the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdl/FontFinder.h"

namespace {

using engine::text::FontFile;
using engine::text::FontFinder;

// The questions a start asks, in the order it asks them.
std::vector<FontFile> AskAsAStartDoes() {
  // The tests rely on this order: entry 1 is the regular Noto Sans and the last is the pattern's.
  // Answers that are only a flag or a path are wrapped in a FontFile so that one list can hold all
  // six.
  std::vector<FontFile> answers;
  FontFile ready;
  ready.found = FontFinder::Ready();
  answers.push_back(ready);
  answers.push_back(FontFinder::ByFamily("Noto Sans", false));
  answers.push_back(FontFinder::ByFamily("Noto Sans", true));
  // A family that is not there has to be remembered as well, or the second start could not get by
  // without asking.
  answers.push_back(FontFinder::ByFamily("No Such Family Anywhere", false));
  answers.push_back(FontFinder::ByCoverage(U'\u0E20'));
  FontFile pattern;
  pattern.path = FontFinder::ByPattern("Noto Serif:bold");
  answers.push_back(pattern);
  return answers;
}

void ExpectSame(const std::vector<FontFile>& a, const std::vector<FontFile>& b, const std::string& what) {
  // Must be fatal, since the loop indexes both lists by the first one's size.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].path, b[i].path) << what << ", question " << i;
    EXPECT_EQ(a[i].index, b[i].index) << what << ", question " << i;
    EXPECT_EQ(a[i].family, b[i].family) << what << ", question " << i;
    EXPECT_EQ(a[i].found, b[i].found) << what << ", question " << i;
  }
}

class FontMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("bt-font-memory-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / "fonts.cache").string();
    // Forgetting comes first, so that system_ holds real system answers and nothing remembered by
    // an earlier test.
    FontFinder::Forget();
    system_ = AskAsAStartDoes();
  }
  void TearDown() override {
    FontFinder::Forget();
    std::filesystem::remove_all(dir_);
  }
  // A start with the memory: its answers, and how many went to the system.
  size_t Start(std::vector<FontFile>* answers = nullptr) {
    FontFinder::Remember(file_);
    // The counter is a running total, so the difference gives this start's share. It is taken
    // before CheckRemembered, whose own questions must not count.
    size_t before = FontFinder::SystemQuestions();
    std::vector<FontFile> got = AskAsAStartDoes();
    size_t asked = FontFinder::SystemQuestions() - before;
    if (answers) *answers = got;
    FontFinder::CheckRemembered();
    return asked;
  }
  nlohmann::json Stored() const {
    nlohmann::json json;
    std::ifstream(file_) >> json;
    return json;
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next start reads it.
  void Store(const nlohmann::json& json) const { std::ofstream(file_, std::ios::trunc) << json.dump(); }

  std::filesystem::path dir_;
  std::string file_;
  std::vector<FontFile> system_;  // what the system answers
};

TEST_F(FontMemory, ASecondStartAsksTheSystemNothingAndHearsTheSameAnswers) {
  std::vector<FontFile> answers;
  EXPECT_EQ(Start(&answers), system_.size()) << "nothing remembered yet";
  ExpectSame(answers, system_, "first start");
  EXPECT_EQ(Start(&answers), 0u);
  ExpectSame(answers, system_, "second start");
}

// Whatever the file holds, a start's answers are the system's or the last
// run's for an unchanged file; the check after the first frame puts the
// system's answers back for the next start.
TEST_F(FontMemory, AStaleDamagedOrForeignMemoryIsAskedAgainAndMendedForTheNextStart) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    size_t systemQuestions;  // at the spoiled start
  };
  const Case cases[] = {
      {"a font file changed since", [&] {
         nlohmann::json json = Stored();
         // Only the bold family entry gets an identity that does not match its font file, so one
         // question is asked again and the other five are answered from memory.
         for (auto& e : json["answers"])
           if (e["kind"] == "family" && e["bold"] == true) e["identity"] = "1 2.3";
         Store(json);
       }, 1},
      {"written under other font settings", [&] {
         nlohmann::json json = Stored();
         // The environment covers the whole file, so a different one discards all six answers.
         json["environment"] = "FONTCONFIG_FILE=/elsewhere/fonts.conf\n";
         Store(json);
       }, system_.size()},
      {"damaged", [&] { std::ofstream(file_, std::ios::trunc) << "{\"answers\": [{\"kind\": 3"; }, system_.size()},
      {"missing", [&] { std::filesystem::remove(file_); }, system_.size()},
  };
  for (const Case& c : cases) {
    // Leaves a complete file for the case to spoil, whatever the case before did to it.
    Start();
    c.spoil();
    std::vector<FontFile> answers;
    EXPECT_EQ(Start(&answers), c.systemQuestions) << c.what;
    ExpectSame(answers, system_, c.what);
    EXPECT_EQ(Start(&answers), 0u) << c.what << ": mended by the check";
    ExpectSame(answers, system_, c.what);
  }
}

// A preference changed between two starts (here: the stored answer names
// another installed font) is heard the start after the check.
TEST_F(FontMemory, AChangedAnswerIsTakenFromTheStartAfter) {
  Start();
  nlohmann::json json = Stored();
  std::string identity;
  // The identity has to belong to the font the entry will now name; with the old one the entry
  // would count as changed and be asked again, and the wrong answer would never be heard.
  for (auto& e : json["answers"])
    if (e["path"] == system_[1].path) identity = e["identity"];
  for (auto& e : json["answers"])
    if (e["kind"] == "pattern") {
      e["path"] = system_[1].path;
      e["identity"] = identity;
    }
  Store(json);
  std::vector<FontFile> answers;
  Start(&answers);
  EXPECT_EQ(answers.back().path, system_[1].path) << "this run keeps the answer it started with";
  Start(&answers);
  EXPECT_EQ(answers.back().path, system_.back().path) << "the next start has the system's";
}

}  // namespace

// The manual page keeps up with the command line: every option the program
// accepts is documented there, and the page names none it does not accept.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/Options.h"

namespace {

std::string ReadManualPage() {
  std::ifstream in(BT_MANUAL_PAGE);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "--name" options in a text; roff writes a minus as "\-".
std::set<std::string> LongOptions(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  std::set<std::string> options;
  std::regex option(R"(--[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  return options;
}

TEST(ManualPage, DocumentsExactlyTheOptionsOfTheUsageText) {
  std::string page = ReadManualPage();
  ASSERT_FALSE(page.empty());
  std::set<std::string> usage = LongOptions(UsageText());
  EXPECT_TRUE(usage.count("--version")) << "the usage text names --version";
  EXPECT_EQ(LongOptions(page), usage);
}

TEST(ManualPage, EveryDocumentedOptionIsAccepted) {
  for (const std::string& name : LongOptions(ReadManualPage())) {
    SCOPED_TRACE(name);
    std::string arg = name, value = name == "--draws" ? "/dev/null" : "1";
    std::vector<char*> argv{const_cast<char*>("bluff-table"), arg.data()};
    if (name != "--headless" && name != "--autoplay" && name != "--every-frame" && name != "--help" &&
        name != "--version")
      argv.push_back(value.data());
    AppOptions options;
    EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), options), "");
  }
}

}  // namespace

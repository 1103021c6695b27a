// Every #include of the game's code follows an arrow of layers.txt, and the
// arrows point down: no folder reaches itself again through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/layers/LayerRules.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty text, without an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Mistakes in layers.txt itself become failures of whichever test asks for the table, but the
// table is still returned, so the test goes on with the rows that could be read.
layers::Table SourceTable() {
  std::vector<std::string> errors;
  layers::Table table = layers::ParseTable(ReadAll(fs::path(BT_SOURCE_DIR) / "layers.txt"), errors);
  for (const std::string& error : errors) ADD_FAILURE() << error;
  return table;
}

bool IsSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

// The code's files: everything but the tests, the benchmarks and build trees.
std::vector<std::string> CodeFiles() {
  const fs::path root(BT_SOURCE_DIR);
  std::vector<std::string> files;
  // The iterator is advanced by hand because the loop needs it to keep the walk out of a folder.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (it->is_directory()) {
      // Only the topmost folder of the path is compared, so a folder called "tests" deeper in the
      // tree is still walked. Without a '/' find gives npos and substr keeps the whole name.
      const std::string top = relative.substr(0, relative.find('/'));
      if (top == "tests" || top == "bench" || top.rfind("build", 0) == 0 || top[0] == '.') it.disable_recursion_pending();
      continue;
    }
    if (IsSource(it->path())) files.push_back(relative);
  }
  // The walk has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(LayerCheck, EveryIncludeFollowsAnAllowedArrow) {
  const layers::Table table = SourceTable();
  const std::vector<std::string> files = CodeFiles();
  // With no files found the loop below would report nothing and the test would pass without having
  // checked anything.
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << BT_SOURCE_DIR;
  std::string report;
  // Problems are collected over all files, so one run shows every forbidden include.
  for (const std::string& file : files)
    for (const std::string& problem : layers::CheckFile(table, file, ReadAll(fs::path(BT_SOURCE_DIR) / file)))
      report += problem + "\n";
  EXPECT_EQ(report, "");
}

TEST(LayerCheck, ArrowsFormNoCycle) { EXPECT_EQ(layers::FindCycle(SourceTable()), ""); }

// The checker itself, on a small made-up tree.
TEST(LayerCheck, NamesTheFileAndLineOfAnUpwardInclude) {
  std::vector<std::string> errors;
  const layers::Table table = layers::ParseTable("low:\nmid/part: low\nhigh: mid/part low\n", errors);
  ASSERT_TRUE(errors.empty());
  // Seen from mid/part, <vector> is skipped, low is allowed and mid/part is its own layer. Only
  // the indented third line points upward, so the message must carry the number 3.
  const std::string text = "#include <vector>\n#include \"low/A.h\"\n  #include \"high/B.h\"\n#include \"mid/part/C.h\"\n";
  EXPECT_EQ(layers::CheckFile(table, "mid/part/X.cpp", text),
            std::vector<std::string>{"mid/part/X.cpp:3: mid/part may not include high (\"high/B.h\"); see layers.txt"});
  EXPECT_TRUE(layers::CheckFile(table, "high/Y.cpp", text).empty());
  // A file outside the listed folders is a problem even when it includes nothing.
  EXPECT_EQ(layers::CheckFile(table, "other/Z.cpp", ""),
            std::vector<std::string>{"other/Z.cpp: lies in no folder of layers.txt"});
}

TEST(LayerCheck, FindsACycleAndAnUnknownFolder) {
  std::vector<std::string> errors;
  // The arrow to "nowhere" is reported and left out, so d ends up with no arrows and the cycle
  // search meets only a, b and c.
  const layers::Table table = layers::ParseTable("a: b\nb: c\nc: a\nd: nowhere\n", errors);
  EXPECT_EQ(layers::FindCycle(table), "a -> b -> c -> a");
  EXPECT_EQ(errors, std::vector<std::string>{"layers.txt: d -> nowhere: nowhere is not a listed folder"});
}

TEST(LayerCheck, FoldersOfOneLayerIncludeEachOther) {
  std::vector<std::string> errors;
  // Both core folders form the layer "core/a". The arrow from up to core/b therefore also allows
  // core/a, and includes between the two are not arrows, so they make no cycle.
  const layers::Table table = layers::ParseTable("core/a core/b:\nup: core/b\n", errors);
  ASSERT_TRUE(errors.empty());
  EXPECT_TRUE(layers::CheckFile(table, "core/a/X.cpp", "#include \"core/b/Y.h\"\n").empty());
  EXPECT_TRUE(layers::CheckFile(table, "up/Z.cpp", "#include \"core/a/X.h\"\n").empty());
  EXPECT_EQ(layers::FindCycle(table), "");
}

}  // namespace

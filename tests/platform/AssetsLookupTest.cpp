// Where the read-only assets are looked for: the environment, beside the
// installed program, and the source tree only for a program in the build
// folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Paths.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree holding an install prefix, a build folder and a source tree.
class AssetsLookupTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test programs that run at the same time out of each other's
  // tree.
  fs::path root = fs::temp_directory_path() / ("bluff-table-assets-" + std::to_string(getpid()));
  void SetUp() override {
    // A run that was killed may have left a tree under the same process id.
    fs::remove_all(root);
    // The cases below rest on two of these: bare has no share folder, and build-other begins with
    // the same letters as build. No program file is made, so the lookup has to work from paths
    // alone.
    for (const char* dir : {"prefix/bin", "prefix/share/bluff-table", "bare/bin", "build/app", "build-other/app",
                            "source/assets"})
      fs::create_directories(root / dir);
  }
  void TearDown() override { fs::remove_all(root); }
  std::string At(const std::string& relative) const { return (root / relative).string(); }
  engine::AssetsLookup Lookup(const std::string& program) const {
    engine::AssetsLookup lookup;
    // At("") would name the scratch root, so an unknown program has to stay an empty string.
    lookup.programPath = program.empty() ? "" : At(program);
    lookup.installedRelative = "../share/bluff-table";
    lookup.buildDir = At("build");
    lookup.sourceAssets = At("source/assets");
    return lookup;
  }
};

TEST_F(AssetsLookupTest, ChoosesByWhereTheProgramRuns) {
  struct Case {
    const char* what;
    std::string program;
    std::string expected;
  };
  // The installed path is taken from the program's folder: prefix/bin plus ../share/bluff-table
  // gives prefix/share/bluff-table, and the result ends in a slash.
  const Case cases[] = {
      {"installed, assets beside it", "prefix/bin/bluff-table", At("prefix/share/bluff-table/")},
      {"installed, assets missing: named where they belong, never the source tree", "bare/bin/bluff-table",
       At("bare/share/bluff-table/")},
      {"run from the build folder", "build/app/bluff-table", At("source/assets/")},
      {"a sibling folder whose name starts like the build folder's", "build-other/app/bluff-table",
       At("build-other/share/bluff-table/")},
      {"program unknown", "", At("source/assets/")},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ChooseAssetsDir(Lookup(c.program)), c.expected) << c.what;
}

TEST_F(AssetsLookupTest, TheEnvironmentWinsEverywhere) {
  for (const char* program : {"prefix/bin/bluff-table", "build/app/bluff-table"}) {
    engine::AssetsLookup lookup = Lookup(program);
    // Given without a final slash and expected with one. The test does not create this folder.
    lookup.envOverride = "/opt/cards";
    EXPECT_EQ(engine::ChooseAssetsDir(lookup), "/opt/cards/") << program;
  }
}

TEST_F(AssetsLookupTest, ABuildFolderReachedThroughALinkStillCounts) {
  // Two spellings of one folder: comparing the path text alone would miss the match and name
  // build/share/bluff-table/ instead.
  fs::create_directory_symlink(root / "build", root / "build-link");
  engine::AssetsLookup lookup = Lookup("build/app/bluff-table");
  lookup.buildDir = At("build-link");
  EXPECT_EQ(engine::ChooseAssetsDir(lookup), At("source/assets/"));
}

}  // namespace

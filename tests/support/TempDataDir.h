#pragma once
// A temporary data directory of its own for each test, so parallel runs never
// share a profile file or preferences; removed with everything in it at the
// end. Named after the running test where there is one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

class TempDataDir {
 public:
  explicit TempDataDir(const std::string& suffix = "") {
    static int made = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "bt-" + std::to_string(getpid()) + "-" + std::to_string(++made) + "-" +
                       (info ? std::string(info->test_suite_name()) + "-" + info->name() : "run") + suffix;
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& Dir() const { return path_; }
  // With a trailing slash, as the profile store takes it.
  std::string Path() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Names in the directory that start with `prefix`.
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(path_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

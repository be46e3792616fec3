// A fresh directory under the system's temporary directory for one test, made the working
// directory while the test runs and removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace catalox::testing {

class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "catalox-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    // Directories a test made read-only must be writable again before they can be emptied.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_))
      if (entry.is_directory() && !entry.is_symlink()) chmod(entry.path().c_str(), 0755);
    std::filesystem::remove_all(dir_);
  }

  // Writes a file (relative to the test directory) with the given bytes.
  static void MakeFile(const std::string& name, const std::string& bytes = "x") {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }

  static std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Names in the test directory (or a directory under it), sorted.
  static std::vector<std::string> NamesIn(const std::string& dir = ".") {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static bool RunningAsRoot() { return geteuid() == 0; }

  std::filesystem::path dir_;

 private:
  std::filesystem::path previous_;
};

}  // namespace catalox::testing

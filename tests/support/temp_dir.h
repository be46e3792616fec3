// A temporary directory for one test, removed with everything in it when the test ends, and
// the test fixture that makes one the working directory while its test runs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace catalox::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "catalox-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    if (path_.empty()) return;
    // Directories a test made read-only must be writable again before they can be emptied.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0755);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when the directory could not be made.
  const std::string& Root() const { return path_; }
  std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Writes the bytes exactly as given and returns the file's path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }
  // The file's bytes; empty when it cannot be read.
  std::string Read(std::string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

 private:
  std::string path_;
};

// Runs each test in a fresh TempDir made the working directory; the previous working
// directory is back before the directory goes.
class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp_.Root().empty());
    previous_ = std::filesystem::current_path();
    dir_ = temp_.Root();
    std::filesystem::current_path(dir_);
  }

  void TearDown() override { std::filesystem::current_path(previous_); }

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
  TempDir temp_;
  std::filesystem::path previous_;
};

}  // namespace catalox::testing

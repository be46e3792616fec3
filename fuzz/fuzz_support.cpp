/*
 * Gives the fuzz targets their process-wide scratch directory, their failing check and their way
 * of turning raw bytes into values. The directory's path and the descriptor to return to sit in
 * function-local statics, which the InWorkDirectory constructor and destructor share with Check.
 * That lets a failure anywhere go back to the starting directory, delete the scratch files and
 * abort. InputBytes moves one position forward through the caller's buffer, so the order of calls
 * decides which byte feeds which value.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace catalox::fuzz {
namespace {

std::string TemporaryRoot() {
  struct stat st {};
  if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

// The directory InWorkDirectory makes; a fuzz target has no other way to keep it from one
// input to the next.
std::string& WorkDirectoryPath() {
  static std::string path;
  return path;
}

// The directory an InWorkDirectory goes back to; -1 outside one.
int& ReturnDirectory() {
  static int fd = -1;
  return fd;
}

void RemoveWorkDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(WorkDirectoryPath(), ignored);
}

const std::string& WorkDirectory() {
  std::string& path = WorkDirectoryPath();
  if (path.empty()) {
    std::string pattern = TemporaryRoot() + "/catalox-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place. The path is stored only after it succeeds, so a failure
    // here leaves it empty and Check's clean-up deletes nothing.
    Check(mkdtemp(pattern.data()) != nullptr, "cannot make a work directory");
    path = pattern;
    std::atexit(RemoveWorkDirectory);
  }
  return path;
}

}  // namespace

void Check(bool ok, std::string_view what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  // libFuzzer writes the input under the crash name it was given, relative to where it started.
  if (ReturnDirectory() >= 0 && fchdir(ReturnDirectory()) != 0) std::perror("fchdir");
  RemoveWorkDirectory();  // abort runs no exit handler
  std::abort();
}

InWorkDirectory::InWorkDirectory() {
  const std::string& path = WorkDirectory();
  previous_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(previous_ >= 0, "cannot keep the working directory");
  // Set before the emptying and chdir below, so that a Check failing there already knows where to
  // return.
  ReturnDirectory() = previous_;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path, error))
    std::filesystem::remove_all(entry.path(), error);
  Check(!error, "cannot empty the work directory");
  Check(chdir(path.c_str()) == 0, "cannot enter the work directory");
}

InWorkDirectory::~InWorkDirectory() {
  // Cleared first, so that a failing fchdir below is not tried again inside Check.
  ReturnDirectory() = -1;
  Check(fchdir(previous_) == 0, "cannot go back to the working directory");
  close(previous_);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> KeysFromBytes(std::string_view bytes) {
  static constexpr std::uint8_t kMovingKeys[] = {72, 80, 75, 77, 71, 79, 73, 81, 82, 83,
                                                 115, 116, 117, 46, 19, 15};
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b == 0) {
      // A 0 as the last byte has no partner and becomes scan code 0.
      const auto scanCode = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[++i]) : 0;
      keys.push_back(std::string(1, '\0') + static_cast<char>(scanCode));
    } else if (b >= 0xE0) {
      // The table has 16 entries, so 0xE0 to 0xFF runs through it twice: 0xE0 and 0xF0 both give
      // 72.
      const std::uint8_t scanCode = kMovingKeys[(b - 0xE0) % std::size(kMovingKeys)];
      keys.push_back(std::string(1, '\0') + static_cast<char>(scanCode));
    } else {
      keys.emplace_back(1, static_cast<char>(b));
    }
  }
  return keys;
}

std::uint8_t InputBytes::Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

// The remainder folds the byte into the range: for -2 to 27, byte 31 gives 31 % 30 = 1, hence -1.
// Past the end the result is low.
int InputBytes::Between(int low, int high) {
  return low + static_cast<int>(Byte() % static_cast<unsigned>(high - low + 1));
}

std::string_view InputBytes::Take(std::size_t n) {
  // Compared with what is left rather than by adding n to pos_, which a huge n could overflow. The
  // piece points into the input and is not a copy.
  const std::size_t count = n < size_ - pos_ ? n : size_ - pos_;
  const std::string_view piece(reinterpret_cast<const char*>(data_) + pos_, count);
  pos_ += count;
  return piece;
}

std::string_view InputBytes::Rest() { return Take(size_ - pos_); }

}  // namespace catalox::fuzz

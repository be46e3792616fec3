// What the fuzz targets share: a check that ends the run when a property does not hold, a
// work directory of the process's own, whole-file reads and writes, and a reader that takes
// the values of one run out of the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalox::fuzz {

// Ends the process with the message when ok is false, so that libFuzzer keeps the input as
// a crash and a corpus replay fails.
void Check(bool ok, std::string_view what);

// A fresh directory for this process (on a memory file system where there is one), made the
// working directory on first use and removed with its files when the process ends normally.
void EnterWorkDirectory();

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Writes the bytes as the whole file; false when it cannot.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);
// The names in the working directory, "." and ".." left out.
std::vector<std::string> WorkingDirectoryNames();
// Removes every file in the working directory.
void EmptyWorkingDirectory();

// Keys in ReadKey's form from bytes: 0 and the next byte is that extended key; a byte from
// 0xE0 up is one of the editing and moving keys (arrows, Home, End, PgUp, PgDn, Ins, Del,
// the word jumps, Alt-C, Alt-R, Shift-Tab); any other byte is that character.
std::vector<std::string> KeysFromBytes(std::string_view bytes);

// The fuzzer's bytes taken from the front: values first, then whatever is left. Past the
// end every value is 0.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte();
  // A value from low to high (inclusive), from one byte.
  int Between(int low, int high);
  // Up to n bytes.
  std::string_view Take(std::size_t n);
  std::string_view Rest();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace catalox::fuzz

// The entry point every target defines and both libFuzzer and the corpus replay call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

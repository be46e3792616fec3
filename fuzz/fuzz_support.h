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

// While it lives, the working directory is a directory of this process's own, emptied (on
// a memory file system where there is one; made on first use and removed with everything in
// it when the process ends normally). Afterwards the process is back in the directory it
// was in, where libFuzzer writes its corpus and crash files under the names it was given.
class InWorkDirectory {
 public:
  InWorkDirectory();
  ~InWorkDirectory();
  InWorkDirectory(const InWorkDirectory&) = delete;
  InWorkDirectory& operator=(const InWorkDirectory&) = delete;

 private:
  int previous_ = -1;  // the directory to go back to
};

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Writes the bytes as the whole file; false when it cannot.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
bool FileExists(const std::string& path);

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

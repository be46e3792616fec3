// A file kept open, with what it was when opened: a master list kept between its reading
// and the new list (a later pass can tell whether it still reads the same bytes), an
// archive read in pieces, a small file read whole.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace catalox {

class KeptFile {
 public:
  // Opens a regular file for reading. Fails with the system's error (and the path); a
  // directory gives EISDIR, a device or a pipe NotARegularFile, and nothing waits on one.
  static Expected<std::shared_ptr<const KeptFile>> Open(const std::string& path);
  explicit KeptFile(int fd) : fd_(fd) {}
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;
  ~KeptFile();

  int Descriptor() const { return fd_; }
  // One read of up to `length` bytes from `offset` on into `into`: how many it read (0 at
  // the end of the file), or the system's error.
  Expected<std::size_t> ReadSome(std::uint64_t offset, char* into, std::size_t length) const;
  // Reads up to `length` bytes from `offset` on into `into`, as many reads as that takes; how
  // many it read, fewer only when the file ends or a read fails.
  std::size_t ReadAt(std::uint64_t offset, char* into, std::size_t length) const;
  std::uint64_t Size() const { return static_cast<std::uint64_t>(opened_.st_size); }
  // True while `name` still leads to this file and its size and modification time are
  // those it had when it was taken.
  bool Unchanged(std::string_view name) const;

 private:
  int fd_;
  struct stat opened_ {};
};

}  // namespace catalox

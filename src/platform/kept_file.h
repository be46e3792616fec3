// A master list kept open after its reading, with the size and modification time it had
// when it was opened: a later pass can tell whether it still reads the same bytes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace catalox {

class KeptFile {
 public:
  // Takes over fd, an open regular file; nothing when fstat fails (fd is then closed).
  static std::shared_ptr<const KeptFile> Take(int fd);
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;
  ~KeptFile();

  int Descriptor() const { return fd_; }
  std::uint64_t Size() const { return size_; }
  // True while `name` still leads to this file and its size and modification time are
  // those it had when it was taken.
  bool Unchanged(std::string_view name) const;

 private:
  KeptFile(int fd, dev_t device, ino_t inode, std::uint64_t size, timespec modified)
      : fd_(fd), device_(device), inode_(inode), size_(size), modified_(modified) {}

  int fd_;
  dev_t device_;
  ino_t inode_;
  std::uint64_t size_;
  timespec modified_;
};

}  // namespace catalox

// A master list kept open after its reading, with what it was when opened: a later pass
// can tell whether it still reads the same bytes.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace catalox {

// Reads up to `length` bytes of the file fd from `offset` on into `into`; gives how many it
// read, fewer only when the file ends or a read fails.
std::size_t ReadAt(int fd, std::uint64_t offset, char* into, std::size_t length);

class KeptFile {
 public:
  // Takes over fd, an open regular file; nothing when fstat fails (fd is then closed).
  static std::shared_ptr<const KeptFile> Take(int fd);
  explicit KeptFile(int fd) : fd_(fd) {}
  KeptFile(const KeptFile&) = delete;
  KeptFile& operator=(const KeptFile&) = delete;
  ~KeptFile();

  int Descriptor() const { return fd_; }
  std::uint64_t Size() const { return static_cast<std::uint64_t>(opened_.st_size); }
  // True while `name` still leads to this file and its size and modification time are
  // those it had when it was taken.
  bool Unchanged(std::string_view name) const;

 private:
  int fd_;
  struct stat opened_ {};
};

}  // namespace catalox

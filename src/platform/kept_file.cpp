#include "platform/kept_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"

namespace catalox {

std::shared_ptr<const KeptFile> KeptFile::Take(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::shared_ptr<const KeptFile>(new KeptFile(fd, info.st_dev, info.st_ino,
                                                      static_cast<std::uint64_t>(info.st_size),
                                                      info.st_mtim));
}

KeptFile::~KeptFile() { ::close(fd_); }

bool KeptFile::Unchanged(std::string_view name) const {
  struct stat now {};
  if (::fstat(fd_, &now) != 0 || static_cast<std::uint64_t>(now.st_size) != size_ ||
      now.st_mtim.tv_sec != modified_.tv_sec || now.st_mtim.tv_nsec != modified_.tv_nsec)
    return false;
  DosError error;
  const std::optional<std::string> path = ResolveFileName(name, error);
  struct stat named {};
  return path && ::stat(path->c_str(), &named) == 0 && named.st_dev == device_ && named.st_ino == inode_;
}

}  // namespace catalox

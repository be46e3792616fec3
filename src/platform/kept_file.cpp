#include "platform/kept_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files.h"

namespace catalox {

Expected<std::size_t> KeptFile::ReadSome(std::uint64_t offset, char* into, std::size_t length) const {
  ssize_t got = 0;
  do {
    got = ::pread(fd_, into, length, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return ErrorFromErrno(errno);
  return static_cast<std::size_t>(got);
}

std::size_t KeptFile::ReadAt(std::uint64_t offset, char* into, std::size_t length) const {
  std::size_t done = 0;
  while (done < length) {
    const Expected<std::size_t> got = ReadSome(offset + done, into + done, length - done);
    if (!got || *got == 0) break;
    done += *got;
  }
  return done;
}

Expected<std::shared_ptr<const KeptFile>> KeptFile::Open(const std::string& path) {
  // O_NONBLOCK keeps a FIFO of that name from hanging the open; regular files ignore it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ErrorFromErrno(errno, path);
  auto file = std::make_shared<KeptFile>(fd);  // which closes fd from here on
  if (::fstat(fd, &file->opened_) != 0) return ErrorFromErrno(errno, path);
  if (S_ISDIR(file->opened_.st_mode)) return ErrorFromErrno(EISDIR, path);
  if (!S_ISREG(file->opened_.st_mode)) return NotARegularFile(path);
  return std::shared_ptr<const KeptFile>(std::move(file));
}

KeptFile::~KeptFile() { ::close(fd_); }

bool KeptFile::Unchanged(std::string_view name) const {
  struct stat now {};
  if (::fstat(fd_, &now) != 0 || now.st_size != opened_.st_size ||
      now.st_mtim.tv_sec != opened_.st_mtim.tv_sec || now.st_mtim.tv_nsec != opened_.st_mtim.tv_nsec)
    return false;
  const Expected<std::string> path = ResolveFileName(name);
  struct stat named {};
  return path && ::stat(path->c_str(), &named) == 0 && named.st_dev == opened_.st_dev &&
         named.st_ino == opened_.st_ino;
}

}  // namespace catalox

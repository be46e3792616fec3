/*
 * Answers questions about directories and files through POSIX calls; apart from the plain yes or
 * no of IsDirectoryPath, a failure comes back as an error carrying the path. The directory scan
 * looks up each name relative to the open directory, and passes names that cannot be followed to
 * MissingLinkTarget, which keeps only symbolic links.
 */
#include "platform/disk_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/kept_file.h"
#include "platform/system_clock.h"

namespace catalox {
namespace {

DiskFile FileOf(std::string name, const struct stat& info) {
  return {std::move(name), static_cast<std::uint64_t>(info.st_size), LocalDateTime(info.st_mtime), {}};
}

// A symbolic link of the directory whose target is missing, with the link's own time and
// where it points; nothing for any other name.
std::optional<DiskFile> MissingLinkTarget(int dirFd, const char* name) {
  struct stat info {};
  // Looks at the link itself, not its target. A file deleted since its name was read fails here
  // and is left out.
  if (fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  char target[4096];
  const ssize_t length = readlinkat(dirFd, name, target, sizeof target);
  if (length < 0) return std::nullopt;
  return DiskFile{name, 0, LocalDateTime(info.st_mtime), std::string(target, static_cast<std::size_t>(length))};
}

}  // namespace

Expected<std::vector<DiskFile>> ListRegularFiles(const std::string& directory) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return ErrorFromErrno(errno, directory);
  const int dirFd = dirfd(dir);
  std::vector<DiskFile> files;
  int readErrno = 0;
  for (;;) {
    // readdir gives null both at the end and on an error, and only errno tells them apart; a
    // failed lookup in the previous round may have left it set.
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      readErrno = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (fstatat(dirFd, entry->d_name, &info, 0) == 0) {
      // Other failures, such as a denied permission, skip the name without failing the whole
      // listing.
      if (S_ISREG(info.st_mode)) files.push_back(FileOf(std::string(name), info));
    } else if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) {
      if (std::optional<DiskFile> link = MissingLinkTarget(dirFd, entry->d_name)) files.push_back(std::move(*link));
    }
  }
  closedir(dir);
  if (readErrno != 0) return ErrorFromErrno(readErrno, directory);
  return files;
}

Expected<DiskFile> LookAtFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return ErrorFromErrno(errno, path);
  // "/srv/a.zip" has its last slash at 4, so the name starts at 5: "a.zip". The file type is not
  // checked, so a directory succeeds too.
  const std::size_t slash = path.rfind('/');
  return FileOf(slash == std::string::npos ? path : path.substr(slash + 1), info);
}

bool IsDirectoryPath(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Expected<std::string> ReadFileBytes(const std::string& path, std::size_t limit) {
  const Expected<std::shared_ptr<const KeptFile>> file = KeptFile::Open(path);
  if (!file) return file.Error();
  const int fd = (*file)->Descriptor();
  std::string bytes;
  int readErrno = 0;
  char chunk[64 * 1024];
  while (bytes.size() < limit) {
    // Never asks beyond the limit: with 100000, a full first read of 65536 leaves 34464 to ask
    // for. A limit of 0 reads nothing and gives an empty string.
    const ssize_t got = read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) readErrno = errno;
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  // After a failed read the bytes already gathered are dropped, not returned as a short file.
  if (readErrno != 0) return ErrorFromErrno(readErrno, path);
  return bytes;
}

}  // namespace catalox

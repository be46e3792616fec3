#include "platform/disk_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

namespace catalox {
namespace {

DateTime LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DiskFile FileOf(std::string name, const struct stat& info) {
  return {std::move(name), static_cast<std::uint64_t>(info.st_size), LocalTime(info.st_mtime), {}};
}

// A symbolic link of the directory whose target is missing, with the link's own time and
// where it points; nothing for any other name.
std::optional<DiskFile> MissingLinkTarget(int dirFd, const char* name) {
  struct stat info {};
  if (fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  char target[4096];
  const ssize_t length = readlinkat(dirFd, name, target, sizeof target);
  if (length < 0) return std::nullopt;
  return DiskFile{name, 0, LocalTime(info.st_mtime), std::string(target, static_cast<std::size_t>(length))};
}

}  // namespace

bool ListRegularFiles(const std::string& directory, std::vector<DiskFile>& files, int& errnoValue) {
  files.clear();
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) {
    errnoValue = errno;
    return false;
  }
  const int dirFd = dirfd(dir);
  errnoValue = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      errnoValue = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (fstatat(dirFd, entry->d_name, &info, 0) == 0) {
      if (S_ISREG(info.st_mode)) files.push_back(FileOf(std::string(name), info));
    } else if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) {
      if (std::optional<DiskFile> link = MissingLinkTarget(dirFd, entry->d_name)) files.push_back(std::move(*link));
    }
  }
  closedir(dir);
  return errnoValue == 0;
}

bool LookAtFile(const std::string& path, DiskFile& file, int& errnoValue) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    errnoValue = errno;
    return false;
  }
  const std::size_t slash = path.rfind('/');
  file = FileOf(slash == std::string::npos ? path : path.substr(slash + 1), info);
  errnoValue = 0;
  return true;
}

bool IsDirectoryPath(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, int& errnoValue) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    errnoValue = errno;
    return false;
  }
  struct stat info {};
  const bool statOk = fstat(fd, &info) == 0;
  if (!statOk || !S_ISREG(info.st_mode)) {
    errnoValue = !statOk ? errno : S_ISDIR(info.st_mode) ? EISDIR : EACCES;
    close(fd);
    return false;
  }
  errnoValue = 0;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) errnoValue = errno;
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  return errnoValue == 0;
}

std::string SystemErrorText(int errnoValue) { return std::strerror(errnoValue); }

}  // namespace catalox

#include "support/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace catalox {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// A file that grows past this size is synced in the background while it is written, again
// after every step of this size, so that the closing fsync finds little left to wait for.
constexpr off_t kSyncStep = 4 * 1024 * 1024;
constexpr int kBadFileNumber = 52;
constexpr int kBadFilename = 64;
constexpr std::time_t kStaleSeconds = 60;
constexpr std::string_view kTempMark = ".catalox-";
constexpr std::string_view kTempEnd = ".tmp";

struct PathParts {
  std::string directory;  // up to and including the last "/"; empty for the working directory
  std::string name;
};

PathParts SplitPath(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

// A target that is a symbolic link is written where the link points, so that the link
// itself stays (a board often links its bulletins into another directory).
std::string Destination(const std::string& target) {
  struct stat st {};
  if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
  char* real = realpath(target.c_str(), nullptr);
  if (real == nullptr) return target;  // a dangling link is replaced like any other file
  std::string resolved = real;
  std::free(real);
  return resolved;
}

// ".<name>.catalox-<pid>.tmp" beside the destination.
std::string TemporaryName(const std::string& destination) {
  const PathParts parts = SplitPath(destination);
  return parts.directory + "." + parts.name + std::string(kTempMark) + std::to_string(getpid()) +
         std::string(kTempEnd);
}

int CreateTemporary(const std::string& name) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = open(name.c_str(), flags, 0644);
  if (fd < 0 && errno == EEXIST) {
    // Only a process with our number makes this name, so it was left by a dead one.
    unlink(name.c_str());
    fd = open(name.c_str(), flags, 0644);
  }
  return fd;
}

// Makes the rename itself durable; the listing is complete either way, so a failure here
// changes nothing for the caller.
void SyncDirectory(const std::string& path) {
  const PathParts parts = SplitPath(path);
  const std::string dir = parts.directory.empty() ? "." : parts.directory;
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The process number in a name of the temporary pattern; nothing for any other name.
std::optional<long> TemporaryPid(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(kTempEnd)) return std::nullopt;
  const std::string_view body = name.substr(0, name.size() - kTempEnd.size());
  const std::size_t mark = body.rfind(kTempMark);
  if (mark == std::string_view::npos || mark < 2) return std::nullopt;  // needs a target name
  const std::string_view digits = body.substr(mark + kTempMark.size());
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0) return std::nullopt;
  return pid;
}

bool ProcessGone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Open(std::string_view target, DosError& error) {
  Abandon();
  error.number = 0;
  target_ = target;
  if (target.empty() || target.find('\0') != std::string_view::npos ||
      SplitPath(target).name.empty()) {
    error.number = kBadFilename;
    return false;
  }
  destination_ = Destination(target_);
  struct stat st {};
  if (stat(destination_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error.number = ErrorNumberFromErrno(EISDIR);
    return false;
  }
  tempName_ = TemporaryName(destination_);
  fd_ = CreateTemporary(tempName_);
  if (fd_ < 0) {
    error.number = ErrorNumberFromErrno(errno);
    tempName_.clear();
    return false;
  }
  buffer_.reserve(kBufferSize);
  written_ = 0;
  syncedStep_ = 0;
  return true;
}

bool OutputFile::FlushBuffer() {
  std::size_t done = 0;
  while (done < buffer_.size() && failedErrno_ == 0) {
    const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno != EINTR) failedErrno_ = errno;
      continue;
    }
    if (n == 0) failedErrno_ = EIO;  // a file that takes no bytes cannot be written
    done += static_cast<std::size_t>(n);
  }
  written_ += static_cast<off_t>(done);
  buffer_.clear();
  if (failedErrno_ == 0 && written_ - syncedStep_ >= kSyncStep) {
    syncedStep_ = written_;
    if (sync_.Running()) {
      sync_.Nudge();
    } else {
      sync_.Start(fd_);
    }
  }
  return failedErrno_ == 0;
}

void OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failedErrno_ != 0) return;
  buffer_ += bytes;
  if (buffer_.size() >= kBufferSize) FlushBuffer();
}

void OutputFile::WriteLine(std::string_view text) {
  if (fd_ < 0 || failedErrno_ != 0) return;
  const std::size_t start = buffer_.size();
  buffer_.append(text).append("\r\n");
  // Three vectorised searches are far cheaper per line than a byte loop; the rare line that
  // holds a line-end or code-0 byte is then mended.
  const bool clean = std::memchr(text.data(), '\r', text.size()) == nullptr &&
                     std::memchr(text.data(), '\n', text.size()) == nullptr &&
                     std::memchr(text.data(), '\0', text.size()) == nullptr;
  if (!clean)
    std::replace_if(buffer_.begin() + static_cast<std::ptrdiff_t>(start), buffer_.end() - 2,
                    [](char c) { return c == '\0' || c == '\r' || c == '\n'; }, ' ');
  if (buffer_.size() >= kBufferSize) FlushBuffer();
}

bool OutputFile::Commit(DosError& error) {
  error.number = 0;
  if (fd_ < 0) {
    error.number = kBadFileNumber;
    return false;
  }
  FlushBuffer();
  const int backgroundErrno = sync_.Stop();
  if (failedErrno_ == 0) failedErrno_ = backgroundErrno;
  if (failedErrno_ == 0 && fsync(fd_) != 0) failedErrno_ = errno;
  if (failedErrno_ == 0) {
    struct stat st {};
    if (stat(destination_.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        failedErrno_ = EISDIR;
      } else if (fchmod(fd_, st.st_mode & 0777) != 0) {
        failedErrno_ = errno;
      }
    }
  }
  if (close(fd_) != 0 && failedErrno_ == 0) failedErrno_ = errno;
  fd_ = -1;
  if (failedErrno_ == 0 && rename(tempName_.c_str(), destination_.c_str()) != 0)
    failedErrno_ = errno;
  if (failedErrno_ != 0) {
    error.number = ErrorNumberFromErrno(failedErrno_);
    Abandon();
    return false;
  }
  tempName_.clear();
  SyncDirectory(destination_);
  return true;
}

void OutputFile::Abandon() {
  sync_.Stop();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!tempName_.empty()) unlink(tempName_.c_str());
  tempName_.clear();
  buffer_.clear();
  failedErrno_ = 0;
}

bool SameFile(std::string_view a, std::string_view b) {
  struct stat first {};
  struct stat second {};
  if (stat(std::string(a).c_str(), &first) != 0 || stat(std::string(b).c_str(), &second) != 0)
    return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string MasterListRefusal(std::string_view target, std::string_view listFileName) {
  const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  const bool sameName =
      target.size() == listFileName.size() &&
      std::equal(target.begin(), target.end(), listFileName.begin(),
                 [&](char x, char y) { return upper(x) == upper(y); });
  if (sameName || SameFile(target, listFileName))
    return "Not written: " + std::string(target) + " is the master list";
  return {};
}

void RemoveStaleTemporaries(std::string_view dir) {
  std::string prefix(dir);
  if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
  DIR* listing = opendir(prefix.empty() ? "." : prefix.c_str());
  if (listing == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    const std::optional<long> pid = TemporaryPid(entry->d_name);
    if (!pid) continue;
    const std::string path = prefix + entry->d_name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (ProcessGone(*pid) || now - st.st_mtime > kStaleSeconds) unlink(path.c_str());
  }
  closedir(listing);
}

void RemoveStaleTemporariesBeside(std::string_view fileName) {
  DosError error;
  const std::string path = ResolveFileName(fileName, error).value_or(std::string(fileName));
  const std::size_t slash = path.rfind('/');
  RemoveStaleTemporaries(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
}

}  // namespace catalox

#include "platform/output_file.h"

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
#include <memory>
#include <optional>

#include "model/text_layout.h"
#include "model/text_lines.h"
#include "platform/files.h"
#include "platform/kept_file.h"

namespace catalox {
namespace {

// Writes of this size: ext4 marks the file changed (and journals it) on every write, and
// many small writes make a large listing dearer. The buffer's pages are touched only as far
// as a listing fills it.
constexpr std::size_t kBufferSize = 256 * 1024;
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

// Writes all `size` bytes to fd, again after a signal or a short write. Gives the errno of a
// failure (EIO for a file that takes no bytes), 0 when all were written.
int WriteAll(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

Expected<> OutputFile::Open(std::string_view target) {
  Abandon();
  target_ = std::string(target);
  if (target.empty() || target.find('\0') != std::string_view::npos || SplitPath(target).name.empty())
    return DosError(DosCode::BadFilename, 0, target_);
  destination_ = Destination(target_);
  struct stat st {};
  if (stat(destination_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ErrorFromErrno(EISDIR, target_);
  tempName_ = TemporaryName(destination_);
  fd_ = CreateTemporary(tempName_);
  if (fd_ < 0) {
    tempName_.clear();
    return ErrorFromErrno(errno, target_);
  }
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  used_ = 0;
  return {};
}

bool OutputFile::FlushBuffer() {
  if (failedErrno_ != 0) return false;
  if (used_ == 0) return true;
  failedErrno_ = WriteAll(fd_, buffer_.get(), used_);
  written_ += used_;
  used_ = 0;
  if (failedErrno_ == 0) flusher_.Written(fd_, written_);
  return failedErrno_ == 0;
}

void OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty() && fd_ >= 0 && failedErrno_ == 0) {
    if (used_ == kBufferSize && !FlushBuffer()) return;
    const std::size_t take = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), take);
    used_ += take;
    bytes.remove_prefix(take);
  }
}

void OutputFile::WriteLine(std::string_view text) {
  line_.clear();
  AppendListingLine(line_, text);
  Write(line_);
}

bool OutputFile::Copy(const ListBytes& from, std::uint64_t offset, std::uint64_t length) {
  if (from.file) return CopyFrom(*from.file, offset, length);
  Write(from.memory.substr(offset, length));
  return true;
}

bool OutputFile::CopyFrom(const KeptFile& file, std::uint64_t offset, std::uint64_t length) {
  // Read into the buffer and written with the rest. The kernel's copy between files
  // (copy_file_range) costs more here, and makes the rename that follows dearer: the pieces
  // between totals blocks start on page boundaries of neither file.
  while (length > 0 && fd_ >= 0 && failedErrno_ == 0) {
    if (used_ == kBufferSize && !FlushBuffer()) break;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(length, kBufferSize - used_));
    const std::size_t n = file.ReadAt(offset, buffer_.get() + used_, want);
    used_ += n;
    if (n < want) return false;  // fewer bytes than asked, or unreadable: written line by line
    offset += n;
    length -= n;
  }
  return true;  // a failure to write is Commit's to report
}

Expected<> OutputFile::Commit() {
  if (fd_ < 0) return DosError(DosCode::BadFileNumber, 0, target_);
  FlushBuffer();
  flusher_.Stop();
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
    const DosError error = ErrorFromErrno(failedErrno_, target_);
    Abandon();
    return error;
  }
  tempName_.clear();
  return {};
}

void OutputFile::Abandon() {
  flusher_.Stop();
  written_ = 0;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!tempName_.empty()) unlink(tempName_.c_str());
  tempName_.clear();
  used_ = 0;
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
  if (EqualFold(target, listFileName) || SameFile(target, listFileName))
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
  const std::string path = ResolveFileName(fileName).value_or(std::string(fileName));
  const std::size_t slash = path.rfind('/');
  RemoveStaleTemporaries(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
}

}  // namespace catalox

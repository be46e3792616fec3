#include "platform/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

#include "model/text_layout.h"

namespace catalox {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// A file that grows past this size is written on by a thread of its own (see BackgroundWriter).
constexpr off_t kBackgroundFrom = 4 * 1024 * 1024;
constexpr std::size_t kBackgroundBufferSize = 128 * 1024;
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

bool IsLineBreakOrNul(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// Copies a line's text to `out` and tells whether it holds a code-0 byte, a CR or an LF.
// Listing lines are mostly copied master-list lines, and this runs once for each of them:
// where the machine has SSE2 it copies and tests sixteen bytes at a time without a branch,
// the last sixteen overlapping the ones before. `out` has room for the text.
bool CopyAndTest(std::string_view text, char* out) {
#if defined(__SSE2__)
  const std::size_t n = text.size();
  if (n >= 16) {
    const char* in = text.data();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    __m128i found = nul;
    const auto step = [&](std::size_t at) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
      found = _mm_or_si128(found, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                               _mm_cmpeq_epi8(bytes, nul)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), bytes);
    };
    std::size_t at = 0;
    for (; at + 16 <= n; at += 16) step(at);
    if (at < n) step(n - 16);
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  std::memcpy(out, text.data(), text.size());
  return std::any_of(text.begin(), text.end(), IsLineBreakOrNul);
}

bool ProcessGone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Open(std::string_view target, DosError& error) {
  Abandon();
  error.number = 0;
  if (target.empty() || target.find('\0') != std::string_view::npos ||
      SplitPath(target).name.empty()) {
    error.number = kBadFilename;
    return false;
  }
  destination_ = Destination(std::string(target));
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
  if (!buffer_) {
    buffer_ = std::make_unique<char[]>(kBufferSize);
    capacity_ = kBufferSize;
  }
  used_ = 0;
  written_ = 0;
  return true;
}

bool OutputFile::FlushBuffer() {
  if (failedErrno_ != 0) return false;
  if (used_ == 0) return true;
  if (writer_.Running()) {
    failedErrno_ = writer_.Hand(buffer_, used_);
    used_ = 0;
    return failedErrno_ == 0;
  }
  failedErrno_ = WriteAll(fd_, buffer_.get(), used_);
  written_ += static_cast<off_t>(used_);
  used_ = 0;
  // From here on the thread writes, from buffers of its own larger size.
  if (failedErrno_ == 0 && written_ >= kBackgroundFrom &&
      writer_.Start(fd_, written_, kBackgroundBufferSize)) {
    buffer_ = std::make_unique<char[]>(kBackgroundBufferSize);
    capacity_ = kBackgroundBufferSize;
  }
  return failedErrno_ == 0;
}

void OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty() && fd_ >= 0 && failedErrno_ == 0) {
    if (used_ == capacity_ && !FlushBuffer()) return;
    const std::size_t take = std::min(bytes.size(), capacity_ - used_);
    std::memcpy(buffer_.get() + used_, bytes.data(), take);
    used_ += take;
    bytes.remove_prefix(take);
  }
}

void OutputFile::WriteLine(std::string_view text) {
  if (fd_ < 0 || failedErrno_ != 0) return;
  const std::size_t length = text.size() + 2;
  if (length > capacity_ - used_ && !FlushBuffer()) return;
  if (length > capacity_) {
    // A line longer than the whole buffer goes through in pieces.
    std::string mended(text);
    std::replace_if(mended.begin(), mended.end(), IsLineBreakOrNul, ' ');
    Write(mended.append("\r\n"));
    return;
  }
  char* const out = buffer_.get() + used_;
  // The rare line that holds a line-end or code-0 byte is mended in the buffer.
  if (CopyAndTest(text, out)) std::replace_if(out, out + text.size(), IsLineBreakOrNul, ' ');
  out[text.size()] = '\r';
  out[text.size() + 1] = '\n';
  used_ += length;
}

bool OutputFile::CopyFrom(int fd, std::uint64_t offset, std::uint64_t length) {
  if (fd_ < 0 || !FlushBuffer()) return true;  // the failure is Commit's to report
  if (const int error = writer_.Stop(); error != 0) failedErrno_ = error;
  while (length > 0 && failedErrno_ == 0) {
    auto from = static_cast<off_t>(offset);
    const ssize_t n = copy_file_range(fd, &from, fd_, nullptr, length, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
      return CopyByReading(fd, offset, length);
    if (n < 0) {
      failedErrno_ = errno;
      break;
    }
    if (n == 0) return false;
    offset += static_cast<std::uint64_t>(n);
    length -= static_cast<std::uint64_t>(n);
  }
  return true;
}

bool OutputFile::CopyByReading(int fd, std::uint64_t offset, std::uint64_t length) {
  while (length > 0 && failedErrno_ == 0) {
    const ssize_t n = pread(fd, buffer_.get(), std::min<std::uint64_t>(length, capacity_), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    failedErrno_ = WriteAll(fd_, buffer_.get(), static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
    length -= static_cast<std::uint64_t>(n);
  }
  return true;
}

bool OutputFile::Commit(DosError& error) {
  error.number = 0;
  if (fd_ < 0) {
    error.number = kBadFileNumber;
    return false;
  }
  FlushBuffer();
  const int backgroundErrno = writer_.Stop();
  if (failedErrno_ == 0) failedErrno_ = backgroundErrno;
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
  return true;
}

void OutputFile::Abandon() {
  writer_.Stop(true);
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
  DosError error;
  const std::string path = ResolveFileName(fileName, error).value_or(std::string(fileName));
  const std::size_t slash = path.rfind('/');
  RemoveStaleTemporaries(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
}

}  // namespace catalox

#include "listing/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace catalox {
namespace {

constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr char kCtrlZ = 26;

// Index of the first byte at or after `from` that needs a decision of its own (NUL, LF, CR,
// Ctrl-Z); the size of the text when there is none.
std::size_t NextSpecial(const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0' || c == '\n' || c == '\r' || c == kCtrlZ) return i;
  }
  return text.size();
}

}  // namespace

LineReader::~LineReader() { Close(); }

void LineReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void LineReader::Reset() {
  Close();
  buffer_.clear();
  pos_ = 0;
  eof_ = false;
  ctrlZ_ = false;
  lfMode_ = false;
  modeKnown_ = false;
  readErrno_ = 0;
  consumed_ = 0;
  length_ = 0;
}

bool LineReader::Open(std::string_view name, DosError& error) {
  Reset();
  error.number = 0;
  const std::optional<std::string> path = ResolveFileName(name, error);
  if (!path) {
    if (!error.Flag()) error.number = ErrorNumberFromErrno(ENOENT);
    return false;
  }
  // O_NONBLOCK keeps a FIFO of that name from hanging the open; regular files ignore it.
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error.number = ErrorNumberFromErrno(errno);
    return false;
  }
  struct stat info {};
  const bool statOk = ::fstat(fd, &info) == 0;
  const int statErrno = errno;
  if (!statOk || !S_ISREG(info.st_mode)) {
    // Only a regular file is a list: a directory or a device is refused.
    error.number = ErrorNumberFromErrno(!statOk ? statErrno : S_ISDIR(info.st_mode) ? EISDIR : EACCES);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  length_ = static_cast<std::uint64_t>(info.st_size);
  Fill();
  return true;
}

bool LineReader::Fill() {
  if (eof_ || readErrno_ != 0 || fd_ < 0) return false;
  buffer_.resize(kReadBufferSize);
  pos_ = 0;
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data(), kReadBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    readErrno_ = errno;
    buffer_.clear();
    return false;
  }
  buffer_.resize(static_cast<std::size_t>(got));
  if (got == 0) eof_ = true;
  return got > 0;
}

bool LineReader::AtEnd() const {
  if (ctrlZ_ || readErrno_ != 0 || fd_ < 0) return true;
  if (pos_ < buffer_.size()) return buffer_[pos_] == kCtrlZ;
  return eof_;
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  while (true) {
    if (pos_ == buffer_.size() && !Fill()) {
      if (readErrno_ != 0) return false;
      break;  // a last line without a line end
    }
    const std::size_t special = NextSpecial(buffer_, pos_);
    line.append(buffer_, pos_, special - pos_);
    consumed_ += special - pos_;
    pos_ = special;
    if (pos_ == buffer_.size()) continue;
    const char c = buffer_[pos_];
    if (c == kCtrlZ) {
      ctrlZ_ = true;
      break;
    }
    ++pos_;
    ++consumed_;
    if (c == '\0') continue;
    if (!modeKnown_) {
      modeKnown_ = true;
      lfMode_ = c == '\n';
    }
    if (EndsLine(c, line)) break;
    line += c;
  }
  if (pos_ == buffer_.size()) Fill();  // so that AtEnd knows whether anything follows
  return true;
}

bool LineReader::EndsLine(char c, std::string& line) {
  if (lfMode_) {
    if (c != '\n') return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  // A CR ends the line unless it directly follows a line feed that stayed in the line.
  if (c != '\r' || (!line.empty() && line.back() == '\n')) return false;
  if (pos_ == buffer_.size()) Fill();
  if (pos_ < buffer_.size() && buffer_[pos_] == '\n') {
    ++pos_;
    ++consumed_;
  }
  return true;
}

}  // namespace catalox

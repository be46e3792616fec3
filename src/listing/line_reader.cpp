#include "listing/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace catalox {
namespace {

constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr char kCtrlZ = 26;

// The bytes that need a decision of their own: NUL, LF, CR and Ctrl-Z.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> table{};
  table['\0'] = table['\n'] = table['\r'] = table[static_cast<unsigned char>(kCtrlZ)] = true;
  return table;
}();

// Index of the first special byte at or after `from`; the size of the text when there is none.
std::size_t NextSpecial(const std::string& text, std::size_t from) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = from;
  while (i < text.size() && !kSpecial[bytes[i]]) ++i;
  return i;
}

// Index of the first `byte` at or after `from`; the size of the text when there is none.
std::size_t Find(const std::string& text, char byte, std::size_t from) {
  if (from >= text.size()) return text.size();
  const void* hit = std::memchr(text.data() + from, byte, text.size() - from);
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
}

}  // namespace

LineReader::~LineReader() { Close(); }

void LineReader::Close() {
  file_.reset();
  open_ = false;
  memory_.reset();
}

void LineReader::Reset() {
  Close();
  buffer_.clear();
  pos_ = 0;
  nulAt_ = 0;
  ctrlZAt_ = 0;
  cleanEnd_ = 0;
  scratch_.clear();
  eof_ = false;
  ctrlZ_ = false;
  verbatim_ = false;
  lfMode_ = false;
  modeKnown_ = false;
  readErrno_ = 0;
  consumed_ = 0;
  length_ = 0;
}

Expected<> LineReader::Open(std::string_view name) {
  Reset();
  const Expected<std::string> path = ResolveFileName(name);
  if (!path) return path.Error();
  // Only a regular file is a list: a directory or a device is refused.
  Expected<std::shared_ptr<const KeptFile>> file = KeptFile::Open(*path);
  if (!file) return file.Error();
  file_ = std::move(*file);
  open_ = true;
  length_ = file_->Size();
  Fill();
  return {};
}

Expected<> LineReader::Open(const ListSource& source) {
  if (!source.bytes) return Open(source.name);
  Reset();
  memory_ = source.bytes;
  open_ = true;
  length_ = source.bytes->size();
  Fill();
  return {};
}

bool LineReader::Fill() {
  if (eof_ || readErrno_ != 0 || !open_) return false;
  buffer_.resize(kReadBufferSize);
  pos_ = 0;
  ssize_t got = 0;
  if (memory_) {
    got = static_cast<ssize_t>(std::min(kReadBufferSize, memory_->size()));
    if (got > 0) std::memcpy(buffer_.data(), memory_->data(), static_cast<std::size_t>(got));
    memory_->remove_prefix(static_cast<std::size_t>(got));
  } else {
    do {
      got = ::read(file_->Descriptor(), buffer_.data(), kReadBufferSize);
    } while (got < 0 && errno == EINTR);
  }
  if (got < 0) {
    readErrno_ = errno;
    buffer_.clear();
    nulAt_ = ctrlZAt_ = cleanEnd_ = 0;
    return false;
  }
  buffer_.resize(static_cast<std::size_t>(got));
  nulAt_ = Find(buffer_, '\0', 0);
  ctrlZAt_ = Find(buffer_, kCtrlZ, 0);
  FindCleanEnd();
  if (got == 0) eof_ = true;
  return got > 0;
}

bool LineReader::AtEnd() const {
  if (ctrlZ_ || readErrno_ != 0 || !open_) return true;
  if (pos_ < buffer_.size()) return buffer_[pos_] == kCtrlZ;
  return eof_;
}

std::optional<LineReader::CtrlZStop> LineReader::CtrlZAt() const {
  if (ctrlZ_) return CtrlZStop{consumed_, true};
  if (pos_ < buffer_.size() && buffer_[pos_] == kCtrlZ) return CtrlZStop{consumed_, false};
  return std::nullopt;
}

bool LineReader::ReadLine(std::string& line) {
  std::string_view view;
  const bool read = NextLine(view);
  line.assign(view);
  return read;
}

bool LineReader::NextLine(std::string_view& line) {
  if (BufferedLine(line)) return true;
  line = {};
  if (AtEnd()) return false;
  const bool read = AssembledLine();
  FindCleanEnd();
  line = scratch_;
  return read;
}

void LineReader::FindCleanEnd() {
  if (nulAt_ < pos_) nulAt_ = Find(buffer_, '\0', pos_);
  cleanEnd_ = std::min(nulAt_, ctrlZAt_);
}

// Most lines end inside the buffer with bytes after them: they need one search, no copy,
// and no refill for AtEnd to know what follows. The line end is the mode's own byte; a CR
// that directly follows a kept LF, code-0 bytes and a Ctrl-Z are left to AssembledLine.
// A line before cleanEnd_ also means that the file is open, readable and not at its end.
bool LineReader::BufferedLine(std::string_view& line) {
  if (!modeKnown_ || pos_ >= cleanEnd_) return false;
  const std::size_t end = Find(buffer_, lfMode_ ? '\n' : '\r', pos_);
  if (end >= cleanEnd_) return false;
  const char* const bytes = buffer_.data();
  const std::size_t size = buffer_.size();
  std::size_t next = end + 1;
  if (next >= size) return false;
  std::size_t length = end - pos_;
  if (lfMode_) {
    if (length > 0 && bytes[end - 1] == '\r') --length;
  } else {
    if (length > 0 && bytes[end - 1] == '\n') return false;
    if (bytes[next] == '\n' && ++next == size) return false;
  }
  line = std::string_view(bytes + pos_, length);
  // The mode's end byte ends the line, so only the other one can stay in it.
  verbatim_ = next - pos_ == length + 2 && std::memchr(line.data(), lfMode_ ? '\r' : '\n', length) == nullptr;
  consumed_ += next - pos_;
  pos_ = next;
  return true;
}

bool LineReader::AssembledLine() {
  std::string& line = scratch_;
  line.clear();
  const std::uint64_t start = consumed_;
  bool dropped = false;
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
    if (c == '\0') {
      dropped = true;
      continue;
    }
    if (!modeKnown_) {
      modeKnown_ = true;
      lfMode_ = c == '\n';
    }
    if (EndsLine(c, line)) break;
    line += c;
  }
  verbatim_ = !dropped && consumed_ - start == line.size() + 2 &&
              line.find_first_of("\r\n") == std::string::npos;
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

#include "listing/line_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "listing/control_bytes.h"

namespace catalox {
namespace {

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

}  // namespace

LineReader::~LineReader() { Close(); }

void LineReader::Close() {
  file_.reset();
  open_ = false;
  memory_.reset();
  fetched_ = 0;
  end_ = 0;
}

void LineReader::Reset() {
  Close();
  bufferSize_ = kBufferSize;
  buffer_.clear();
  pos_ = 0;
  controls_.clear();
  scratch_.clear();
  eof_ = false;
  ctrlZ_ = false;
  pieceCtrlZ_.reset();
  verbatim_ = false;
  lfMode_ = false;
  modeKnown_ = false;
  readError_.reset();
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
  end_ = std::numeric_limits<std::uint64_t>::max();  // a file that grows is read on
  Fill();
  return {};
}

Expected<> LineReader::Open(const ListSource& source) {
  if (!source.bytes) return Open(source.name);
  Reset();
  memory_ = source.bytes;
  open_ = true;
  length_ = end_ = source.bytes->size();
  Fill();
  return {};
}

void LineReader::OpenPiece(const LineReader& whole, std::uint64_t start, std::uint64_t end) {
  Reset();
  file_ = whole.file_;
  memory_ = whole.memory_;
  open_ = whole.open_;
  length_ = whole.length_;
  fetched_ = consumed_ = start;
  end_ = memory_ ? std::min<std::uint64_t>(end, memory_->size()) : end;
  bufferSize_ = kPieceBufferSize;
  if (start > 0) modeKnown_ = true;  // of a CR-ended list
  Fill();
}

void LineReader::ReadOnFrom(std::uint64_t start) {
  const std::shared_ptr<const KeptFile> file = file_;
  const std::optional<std::string_view> memory = memory_;
  const bool open = open_;
  const std::uint64_t length = length_;
  Reset();
  file_ = file;
  memory_ = memory;
  open_ = open;
  length_ = length;
  fetched_ = consumed_ = start;
  end_ = memory_ ? memory_->size() : std::numeric_limits<std::uint64_t>::max();
  if (start > 0) modeKnown_ = true;  // of a CR-ended list
  Fill();
}

std::string LineReader::BytesAt(std::uint64_t offset, std::size_t count) const {
  if (memory_) return std::string(offset < memory_->size() ? memory_->substr(offset, count) : std::string_view{});
  std::string bytes(count, '\0');
  if (file_) bytes.resize(file_->ReadAt(offset, bytes.data(), count));
  return bytes;
}

bool LineReader::Fill() {
  if (eof_ || readError_ || !open_) return false;
  buffer_.resize(bufferSize_);
  pos_ = 0;
  const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize_, end_ - fetched_));
  std::size_t got = 0;
  if (memory_) {
    got = want;
    if (got > 0) std::memcpy(buffer_.data(), memory_->data() + fetched_, want);
  } else if (want > 0) {
    const Expected<std::size_t> read = file_->ReadSome(fetched_, buffer_.data(), want);
    if (!read) {
      readError_ = read.Error();
      buffer_.clear();
      controls_.clear();
      return false;
    }
    got = *read;
  }
  buffer_.resize(got);
  fetched_ += got;
  // The places of every block, the short last one's, and two empty blocks after it, so that
  // a search may look two blocks past any.
  const std::size_t blocks = buffer_.size() / kControlBlock;
  controls_.resize(blocks + 3);
  ControlBlocks(buffer_.data(), blocks, controls_.data());
  controls_[blocks] = ControlBytesPlain(buffer_.data() + blocks * kControlBlock, buffer_.size() % kControlBlock);
  controls_[blocks + 1] = controls_[blocks + 2] = 0;
  if (got == 0) eof_ = true;
  return got > 0;
}

std::size_t LineReader::NextControl(std::size_t from) const {
  // The block of `from` and the two after it are looked at together, the place picked from
  // them by masks, which no branch can guess wrong: a line of up to 129 bytes ends in one of
  // them wherever it starts.
  std::size_t block = from / kControlBlock;
  const std::uint64_t first = controls_[block] & (~std::uint64_t{0} << (from % kControlBlock));
  const std::uint64_t second = controls_[block + 1];
  const std::uint64_t third = controls_[block + 2];
  if ((first | second | third) != 0) {
    const std::uint64_t inFirst = 0 - static_cast<std::uint64_t>(first != 0);  // all ones or none
    const std::uint64_t inSecond = ~inFirst & (0 - static_cast<std::uint64_t>(second != 0));
    const std::uint64_t inThird = ~inFirst & ~inSecond;
    const std::uint64_t places = (first & inFirst) | (second & inSecond) | (third & inThird);
    // Not 0, which the top bit tells the compiler: no test of its own.
    const auto place = static_cast<std::size_t>(std::countr_zero(places | std::uint64_t{1} << 63));
    const auto skipped = static_cast<std::size_t>((inSecond & kControlBlock) | (inThird & 2 * kControlBlock));
    return block * kControlBlock + skipped + place;
  }
  for (block += 3; block < controls_.size(); ++block)
    if (controls_[block] != 0) return block * kControlBlock + static_cast<std::size_t>(std::countr_zero(controls_[block]));
  return buffer_.size();
}

bool LineReader::AtEnd() const {
  if (ctrlZ_ || readError_ || !open_) return true;
  if (pos_ < buffer_.size()) return buffer_[pos_] == kCtrlZ;
  return eof_;
}

std::optional<LineReader::CtrlZStop> LineReader::CtrlZAt() const {
  if (pieceCtrlZ_) return pieceCtrlZ_;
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
  if (!plain_ && BufferedLine(line)) return true;
  return OtherLine(line);
}

bool LineReader::OtherLine(std::string_view& line) {
  line = {};
  if (AtEnd()) return false;
  const bool read = AssembledLine();
  line = scratch_;
  return read;
}

// Most lines end inside the buffer with bytes after them: they need a look at the control
// characters of their bytes, no copy, and no refill for AtEnd to know what follows. A line
// ends at the mode's own byte (a CR directly before an LF ending it too in a Linux file);
// a code-0 byte, a Ctrl-Z, or in a CR file an LF are left to AssembledLine, and so is a
// line that meets the buffer's edge. A line in the buffer also means that the file is open,
// readable and not at its end.
bool LineReader::BufferedLine(std::string_view& line) {
  if (!modeKnown_) return false;
  const char* const bytes = buffer_.data();
  const std::size_t size = buffer_.size();
  bool crKept = false;  // a CR stays in a Linux line
  std::size_t end = pos_;
  for (;; ++end) {
    end = NextControl(end);
    if (end + 1 >= size) return false;
    const char c = bytes[end];
    if (c == '\r') {
      if (!lfMode_ || bytes[end + 1] == '\n') break;
      crKept = true;
    } else if (c == '\n') {
      if (lfMode_) break;
      return false;
    } else if (c == '\0' || c == kCtrlZ) {
      return false;
    }
  }
  // A CR, or in a Linux file an LF, ends the line; the LF of a CR LF is taken with it.
  std::size_t next = end + 1;
  const bool crLf = bytes[end] == '\r' && bytes[next] == '\n';
  if (crLf && ++next == size) return false;
  line = std::string_view(bytes + pos_, end - pos_);
  verbatim_ = crLf && !crKept;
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
      if (readError_) return false;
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

/*
 * Measures what lies behind the Ctrl-Z that stopped the reader, and words the warning. The bytes
 * go to a TailCounter, in one piece when the list is held in memory, else in blocks from the
 * reader's file. The counter carries its state from one Add to the next, so the place where a
 * block ends does not change the count.
 */
#include "listing/unread_tail.h"

#include <string_view>
#include <vector>

#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kPieceSize = 64 * 1024;

// Counts lines and bytes piece by piece: CR LF, CR or LF ends a line, and text after the
// last line end is one line more.
class TailCounter {
 public:
  void Add(std::string_view bytes) {
    tail_.bytes += bytes.size();
    for (const char c : bytes) {
      if (c != kCtrlZ) onlyCtrlZ_ = false;
      // CR LF counts at the CR, and afterCr_ skips the LF even when it opens the next piece: "a",
      // CR, LF, "b", LF gives 2 lines.
      if (c == '\r' || (c == '\n' && !afterCr_)) {
        ++tail_.lines;
        inLine_ = false;
      } else if (c != '\n') {
        inLine_ = true;
      }
      afterCr_ = c == '\r';
    }
  }

  std::optional<UnreadTail> Finish(std::int64_t line) {
    if (onlyCtrlZ_) return std::nullopt;
    tail_.line = line;
    if (inLine_) ++tail_.lines;
    return tail_;
  }

 private:
  UnreadTail tail_;
  bool afterCr_ = false;
  bool inLine_ = false;
  bool onlyCtrlZ_ = true;
};

std::string Grouped(std::uint64_t value) {
  return std::string(TrimLeftBlanks(FormatInteger(static_cast<std::int64_t>(value), "##########################,")));
}

}  // namespace

std::optional<UnreadTail> UnreadAfterCtrlZ(const LineReader& reader, const ListSource& list,
                                           std::int64_t linesRead) {
  const std::optional<LineReader::CtrlZStop> stop = reader.CtrlZAt();
  if (!stop) return std::nullopt;
  const std::uint64_t from = stop->offset + 1;
  TailCounter counter;
  if (list.bytes) {
    if (from < list.bytes->size()) counter.Add(list.bytes->substr(from));
  } else if (reader.File()) {
    std::vector<char> piece(kPieceSize);
    for (std::uint64_t at = from;;) {
      const std::size_t got = reader.File()->ReadAt(at, piece.data(), piece.size());
      counter.Add(std::string_view(piece.data(), got));
      // A short read is taken as the end; a rest of exactly one piece takes a second read, of 0
      // bytes.
      if (got < piece.size()) break;
      at += got;
    }
  }
  return counter.Finish(stop->inLine ? linesRead : linesRead + 1);
}

std::string UnreadTailText(const UnreadTail& tail) {
  const bool one = tail.lines == 1;
  return "Ctrl-Z (code 26) ends the reading here: " + Grouped(static_cast<std::uint64_t>(tail.lines)) +
         (one ? " line (" : " lines (") + Grouped(tail.bytes) + (tail.bytes == 1 ? " byte) " : " bytes) ") +
         "after it " + (one ? "is" : "are") + " not read";
}

}  // namespace catalox

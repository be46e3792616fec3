// Sequential reading of master-list lines.
//
// A line ends at CR; an LF directly after the CR is consumed with it; any other LF is an
// ordinary character. Code-0 bytes are dropped; Ctrl-Z ends the file. A file whose first LF
// comes before any CR is a Linux text file: its lines end at LF instead (a CR directly
// before the LF is dropped). Lines of any length are read whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/kept_file.h"

namespace catalox {

// The master list to read: the file of that name on disk, or bytes in memory that stand for
// it (tests and fuzzing). The caller keeps the bytes alive while they are read.
struct ListSource {
  std::string name;
  std::optional<std::string_view> bytes;
};

// How the lines are found: most lines are handed out as views into the read buffer, found
// from the places of its control characters; Plain assembles every line byte by byte by the
// rules, the version the quick one is tested against.
enum class LineSearch { Quick, Plain };

class LineReader {
 public:
  explicit LineReader(LineSearch search = LineSearch::Quick) : plain_(search == LineSearch::Plain) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // Opens the file (its real name on disk, found case-insensitively); the error when it
  // cannot be opened.
  Expected<> Open(std::string_view name);
  // Opens the source: its file, or its bytes (which always open).
  Expected<> Open(const ListSource& source);
  // Reads the bytes from `start` to `end` of the list that `whole` has open, as if they were
  // all of it (its bytes consumed counting from `start`). A piece that starts past the
  // beginning is read as a piece of a CR-ended list, where the line that starts at `start`
  // and every line after it are read as the whole list reads them: the pass cuts only such
  // lists, at such places.
  void OpenPiece(const LineReader& whole, std::uint64_t start, std::uint64_t end);
  // Reads no further than `end`, as if the list ended there; for a reader that has fetched
  // nothing past it yet.
  void StopAt(std::uint64_t end) { end_ = end; }
  // Reads the list again from `start` on to its end: from its start as it was opened, or
  // from a place where OpenPiece could start a piece.
  void ReadOnFrom(std::uint64_t start);
  // Reads the next line; false when the file has no more lines (or a read failed, see
  // ReadFailed). The view stays valid until the next read or Open.
  bool NextLine(std::string_view& line);
  // The same, the line copied into `line`.
  bool ReadLine(std::string& line);
  // True when every line has been read: tested after a line has been handled.
  bool AtEnd() const;
  bool ReadFailed() const { return readError_.has_value(); }
  // The error of the read that failed.
  const DosError& ReadError() const { return *readError_; }
  // The bytes a reader fetches at a time; a reader of a piece that OpenPiece opens fetches
  // fewer, as a pass holds up to eight of them at once.
  static constexpr std::size_t kBufferSize = 32 * 1024;
  static constexpr std::size_t kPieceBufferSize = 16 * 1024;
  // Bytes the line reads have consumed so far, and the file's length at opening.
  std::uint64_t Consumed() const { return consumed_; }
  std::uint64_t Length() const { return length_; }
  // Where a Ctrl-Z ended the reading: its offset, and whether it stood inside the last line
  // read (which then ends at it) rather than after it. Nothing when no Ctrl-Z was met.
  struct CtrlZStop {
    std::uint64_t offset = 0;
    bool inLine = false;
  };
  std::optional<CtrlZStop> CtrlZAt() const;
  // For a pass that read the list in pieces and ended in a later piece: the reading of the
  // whole list ends where that piece's reader ended, at its Ctrl-Z when one ended it.
  void EndedAs(const LineReader& piece) { pieceCtrlZ_ = piece.CtrlZAt(); }
  // True when the last line read stands in the file exactly as its text and CR LF: no
  // code-0 byte was dropped, no CR or LF stays in it, and CR LF ended it.
  bool Verbatim() const { return verbatim_; }
  // The file being read, kept open for as long as anyone holds it; nothing for bytes in
  // memory.
  const std::shared_ptr<const KeptFile>& File() const { return file_; }
  // Up to `count` bytes of the list from `offset` on, as they stand in it; fewer where it
  // ends or cannot be read.
  std::string BytesAt(std::uint64_t offset, std::size_t count) const;

 private:
  void Close();
  void Reset();
  bool Fill();
  // The place of the first control character at or after `from` in the buffer; the buffer's
  // size when there is none.
  std::size_t NextControl(std::size_t from) const;
  // A line that lies whole in the buffer, with bytes left after it, and holds no code-0
  // byte, Ctrl-Z or line end of the other kind, as a view into the buffer; false (nothing
  // consumed) for any other line.
  bool BufferedLine(std::string_view& line);
  // Any line, by the rules byte by byte, assembled in scratch_.
  bool AssembledLine();
  // A line that BufferedLine leaves, or nothing at the end. Kept out of NextLine, so that
  // the quick way takes no more of the processor's registers than it needs.
  [[gnu::noinline]] bool OtherLine(std::string_view& line);
  // True when c ends the line being read (and takes the LF of a CR LF pair).
  bool EndsLine(char c, std::string& line);
  std::shared_ptr<const KeptFile> file_;
  bool open_ = false;
  std::optional<std::string_view> memory_;  // the list's bytes, for a list in memory
  std::uint64_t fetched_ = 0;               // where the next buffer is read from
  std::uint64_t end_ = 0;                   // where the reading stops
  const bool plain_;
  std::size_t bufferSize_ = kBufferSize;
  std::string buffer_;
  std::size_t pos_ = 0;
  // For each 64 bytes of the buffer, the places of its control characters (ControlBytes).
  std::vector<std::uint64_t> controls_;
  std::string scratch_;
  bool eof_ = false;
  bool ctrlZ_ = false;
  std::optional<CtrlZStop> pieceCtrlZ_;  // where a later piece's reader met a Ctrl-Z
  bool verbatim_ = false;
  bool lfMode_ = false;
  bool modeKnown_ = false;
  std::optional<DosError> readError_;
  std::uint64_t consumed_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace catalox

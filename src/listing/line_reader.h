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

#include "platform/files.h"
#include "platform/kept_file.h"

namespace catalox {

// The master list to read: the file of that name on disk, or bytes in memory that stand for
// it (tests and fuzzing). The caller keeps the bytes alive while they are read.
struct ListSource {
  std::string name;
  std::optional<std::string_view> bytes;
};

class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // Opens the file (its real name on disk, found case-insensitively); the error when it
  // cannot be opened.
  Expected<> Open(std::string_view name);
  // Opens the source: its file, or its bytes (which always open).
  Expected<> Open(const ListSource& source);
  // Reads the next line; false when the file has no more lines (or a read failed, see
  // ReadFailed). The view stays valid until the next read or Open.
  bool NextLine(std::string_view& line);
  // The same, the line copied into `line`.
  bool ReadLine(std::string& line);
  // True when every line has been read: tested after a line has been handled.
  bool AtEnd() const;
  bool ReadFailed() const { return readErrno_ != 0; }
  // The error of the read that failed.
  DosError ReadError() const { return ErrorFromErrno(readErrno_); }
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
  // True when the last line read stands in the file exactly as its text and CR LF: no
  // code-0 byte was dropped, no CR or LF stays in it, and CR LF ended it.
  bool Verbatim() const { return verbatim_; }
  // The file being read, kept open for as long as anyone holds it; nothing for bytes in
  // memory.
  const std::shared_ptr<const KeptFile>& File() const { return file_; }

 private:
  void Close();
  void Reset();
  bool Fill();
  // A line that lies whole in the buffer before cleanEnd_, with bytes left after it, as a
  // view into the buffer; false (nothing consumed) for any other line.
  bool BufferedLine(std::string_view& line);
  // Sets cleanEnd_ after the position has passed a code-0 byte or the buffer was filled.
  void FindCleanEnd();
  // Any line, by the rules byte by byte, assembled in scratch_.
  bool AssembledLine();
  // True when c ends the line being read (and takes the LF of a CR LF pair).
  bool EndsLine(char c, std::string& line);
  std::shared_ptr<const KeptFile> file_;
  bool open_ = false;
  std::optional<std::string_view> memory_;  // the bytes not yet read, for a list in memory
  std::string buffer_;
  std::size_t pos_ = 0;
  // The first code-0 byte and the first Ctrl-Z in the buffer (its size when there is none),
  // and the first of the two at or after the position: no line before it drops a byte.
  std::size_t nulAt_ = 0;
  std::size_t ctrlZAt_ = 0;
  std::size_t cleanEnd_ = 0;
  std::string scratch_;
  bool eof_ = false;
  bool ctrlZ_ = false;
  bool verbatim_ = false;
  bool lfMode_ = false;
  bool modeKnown_ = false;
  int readErrno_ = 0;
  std::uint64_t consumed_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace catalox

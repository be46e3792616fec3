// A listing file written under a temporary name in its own directory and renamed over its
// target only when complete, so that a failed or interrupted write never loses the
// previous listing. Listings are made again from the master list by every run, so they are
// not fsynced: that would wait for the disk as long as the whole run takes. The rename
// still replaces the file whole, and on ext4 (auto_da_alloc) the new data reaches the disk
// before the rename does.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/written_flusher.h"

namespace catalox {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // abandons a file that was not committed

  // Creates the temporary file beside target; the error (its path the target) when it
  // cannot be made.
  Expected<> Open(std::string_view target);
  // Buffered writes; a failure is remembered and reported by Commit.
  void Write(std::string_view bytes);
  // The text and CR LF. A code-0 byte, CR or LF inside the text is written as a blank, so
  // that a listing holds no code-0 byte and every line stays one CR LF line.
  void WriteLine(std::string_view text);
  // Appends `length` bytes of the file fd from `offset` on. False when fd holds fewer or
  // cannot be read; a failure to write is remembered and reported by Commit.
  bool CopyFrom(int fd, std::uint64_t offset, std::uint64_t length);
  // Flushes, gives the file the target's permissions (or the usual ones for a new file),
  // and renames it over the target. On failure the error (its path the target); the target
  // is then untouched and the temporary file removed.
  Expected<> Commit();
  // Removes the temporary file; the target is untouched.
  void Abandon();

 private:
  bool FlushBuffer();

  std::string target_;       // as the caller named it
  std::string destination_;  // the file renamed over: the target, or where its link points
  std::string tempName_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;  // made when first opened
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;  // bytes of the file written so far
  WrittenFlusher flusher_;
  int failedErrno_ = 0;
  std::string line_;  // the line being written, mended
};

// True when the two names are the same file on disk (same device and inode).
bool SameFile(std::string_view a, std::string_view b);

// Why a listing may not be written under `target`: it names the master list itself (the
// same file on disk, or the same name in any case). Empty when it may be written.
std::string MasterListRefusal(std::string_view target, std::string_view listFileName);

// Removes temporary files that an earlier run left behind in dir (after a power cut or a kill):
// only names of OutputFile's own pattern, whose process is gone or that are over a minute old.
void RemoveStaleTemporaries(std::string_view dir);
// The same for the directory that holds the file (as found on disk in any case), where the
// listings made from it are written.
void RemoveStaleTemporariesBeside(std::string_view fileName);

}  // namespace catalox

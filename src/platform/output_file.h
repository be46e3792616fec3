// The bytes of a listing under way (ByteSink), and the listing file on disk (OutputFile):
// written under a temporary name in its own directory and renamed over its target only when
// complete, so that a failed or interrupted write never loses the previous listing.
// Listings are made again from the master list by every run, so they are not fsynced: that
// would wait for the disk as long as the whole run takes. The rename still replaces the file
// whole, and on ext4 (auto_da_alloc) the new data reaches the disk before the rename does.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/kept_file.h"
#include "platform/written_flusher.h"

namespace catalox {

// Bytes of the master list that a listing takes as they stand: from the list's kept file,
// or from memory (which holds every byte asked for).
struct ListBytes {
  const KeptFile* file = nullptr;
  std::string_view memory;
};

// The bytes of one listing under way. Destroying a sink that was not committed abandons it.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // The text and CR LF. A code-0 byte, CR or LF inside the text is written as a blank, so
  // that a listing holds no code-0 byte and every line stays one CR LF line.
  virtual void WriteLine(std::string_view text) = 0;
  // Bytes as they are, for files that are not code-page-437 listings.
  virtual void Write(std::string_view bytes) = 0;
  // Appends `length` bytes of the list from `offset` on. False when they cannot be copied
  // (the list was cut short): the sink then holds part of them.
  virtual bool Copy(const ListBytes& from, std::uint64_t offset, std::uint64_t length) = 0;
  // Puts the listing in place; on failure the error (its path the target), and the target
  // is as it was.
  virtual Expected<> Commit() = 0;
};

class OutputFile final : public ByteSink {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() override;  // abandons a file that was not committed

  // Creates the temporary file beside target; the error (its path the target) when it
  // cannot be made.
  Expected<> Open(std::string_view target);
  // Buffered writes; a failure is remembered and reported by Commit.
  void Write(std::string_view bytes) override;
  void WriteLine(std::string_view text) override;
  // Bytes of the list read into the buffer and written with the rest. False when the list
  // holds fewer or cannot be read; a failure to write is remembered and reported by Commit.
  bool Copy(const ListBytes& from, std::uint64_t offset, std::uint64_t length) override;
  // Flushes, gives the file the target's permissions (or the usual ones for a new file),
  // and renames it over the target. On failure the error (its path the target); the target
  // is then untouched and the temporary file removed.
  Expected<> Commit() override;
  // Removes the temporary file; the target is untouched.
  void Abandon();

 private:
  bool FlushBuffer();
  bool CopyFrom(const KeptFile& file, std::uint64_t offset, std::uint64_t length);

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

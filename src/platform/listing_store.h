// Where listings go: files on disk, each written under a temporary name and renamed over
// its target when complete, or memory, for tests and fuzzing. A writer asks the store for a
// sink per listing; the target changes only when the sink commits.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/kept_file.h"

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

class ListingStore {
 public:
  virtual ~ListingStore() = default;
  // Why a listing may not be written under target: it would be the master list itself.
  // Empty when it may be written.
  virtual std::string Refusal(std::string_view target, std::string_view listFileName) const = 0;
  // A sink for the listing target; the error (its path the target) when none can be made.
  virtual Expected<std::unique_ptr<ByteSink>> Create(std::string_view target) = 0;
};

// Listings as files in the working directory (see OutputFile).
class DiskStore : public ListingStore {
 public:
  std::string Refusal(std::string_view target, std::string_view listFileName) const override;
  Expected<std::unique_ptr<ByteSink>> Create(std::string_view target) override;
};

// Listings in memory: files maps each committed target to its bytes. A target the same as
// the master list's name in any case is refused, as on disk.
class MemoryStore : public ListingStore {
 public:
  std::string Refusal(std::string_view target, std::string_view listFileName) const override;
  Expected<std::unique_ptr<ByteSink>> Create(std::string_view target) override;

  std::map<std::string, std::string, std::less<>> files;
};

}  // namespace catalox

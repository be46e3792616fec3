// Where listings go: files on disk, each written under a temporary name and renamed over
// its target when complete, or memory, for tests and fuzzing. A writer asks the store for a
// sink per listing (output_file.h); the target changes only when the sink commits.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/output_file.h"

namespace catalox {

class ListingStore {
 public:
  virtual ~ListingStore() = default;
  // Why a listing may not be written under target: it would be the master list itself.
  // Empty when it may be written.
  virtual std::string Refusal(std::string_view target, std::string_view listFileName) const = 0;
  // A sink for the listing target; the error (its path the target) when none can be made.
  virtual Expected<std::unique_ptr<ByteSink>> Create(std::string_view target) = 0;
};

// Listings as files on disk, each an OutputFile.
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

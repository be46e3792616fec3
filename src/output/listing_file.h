// Listing files: refused when one would be the master list itself, written line by line
// under a temporary name, and put in place only when complete, so that a failed or stopped
// writer leaves the previous listing as it was.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "output/writers.h"
#include "model/host.h"
#include "platform/listing_store.h"

namespace catalox {

// The outcome text of a writer that the program stopped part way.
inline constexpr std::string_view kStoppedText = "Stopped: listing not written";

// Lets the host run between two lines of a long piece of work; false once the program has
// been asked to stop, so that the file under way is abandoned.
bool KeepGoing(Host& host);

class ListingFile {
 public:
  // Refuses a target that is the master list, then asks the store for its sink. Nothing
  // when the file is open; else the writer's outcome.
  std::optional<WriteOutcome> Open(ListingStore& store, const std::string& target,
                                   const std::string& listFileName);
  // The text and CR LF; a code-0 byte, CR or LF inside it is written as a blank.
  void Line(std::string_view text) { sink_->WriteLine(text); }
  // Bytes as they are, for files that are not code-page-437 listings.
  void Write(std::string_view bytes) { sink_->Write(bytes); }
  // Bytes of the master list as they stand; false when the list holds fewer.
  bool Copy(const ListBytes& from, std::uint64_t offset, std::uint64_t length) {
    return sink_->Copy(from, offset, length);
  }
  // Puts the finished file in place: written, or why not (the target is then as it was).
  WriteOutcome Commit();

 private:
  std::unique_ptr<ByteSink> sink_;
};

// The plain and the colour file of a bulletin.
struct BulletinNames {
  std::string plain;
  std::string colour;
};

// Writes the body of one bulletin file; false when the program was asked to stop.
using BulletinBody = std::function<bool(ListingFile&)>;

// Writes a bulletin pair: both names are checked first, then the plain file is written and
// put in place, `plainWritten` runs, and the colour file follows. A failure leaves the file
// under way (and any not yet written) as it was.
WriteOutcome WriteBulletinPair(ListingStore& store, const BulletinNames& names,
                               const std::string& listFileName,
                               const BulletinBody& plain, const BulletinBody& colour,
                               const std::function<void()>& plainWritten);

}  // namespace catalox

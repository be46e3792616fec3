// What a Ctrl-Z before the end of the master list leaves unread. The reading ends at a Ctrl-Z,
// as DOS ends a text file there; the rest is only counted, so that the sysop hears of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "listing/line_reader.h"

namespace catalox {

struct UnreadTail {
  std::int64_t line = 0;    // the line the Ctrl-Z stands on
  std::int64_t lines = 0;   // lines after it; the rest of its own line counts as one
  std::uint64_t bytes = 0;  // bytes after it
};

// After a reading that ended without a failure: what a Ctrl-Z left unread, counted with a
// read of the rest of the list. Nothing when the reading reached the end of the list, or
// when only Ctrl-Z bytes follow (an end-of-file mark, padded as some DOS programs do).
// linesRead: the lines the reading read.
std::optional<UnreadTail> UnreadAfterCtrlZ(const LineReader& reader, const ListSource& list,
                                           std::int64_t linesRead);

// The warning: "Ctrl-Z (code 26) ends the reading here: 12 lines (3,456 bytes) after it are
// not read".
std::string UnreadTailText(const UnreadTail& tail);

}  // namespace catalox

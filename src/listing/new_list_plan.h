// What the new-list writer needs to copy the master list's body as it stands: where the
// body starts and ends, the places where a subject's totals go in or a line is left out,
// and whether every line it keeps is written exactly as the file holds it. It holds a few
// numbers per subject, however long the list is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kept_file.h"

namespace catalox {

// A place in the body, at the start of a line: the totals of `subject` go in before it (a
// blank line that closes the subject's files), or, with `skipped` > 0, its bytes are left out.
struct BodyMark {
  std::uint64_t offset = 0;
  std::uint64_t skipped = 0;
  std::int32_t subject = 0;
};

struct NewListPlan {
  // Every body line the writer keeps is its text and CR LF in the file; when false the
  // writer reads the list line by line.
  bool copyable = false;
  std::string title;            // the sixth line without its leading and trailing blanks
  std::uint64_t bodyStart = 0;  // where the ninth line starts
  std::uint64_t bodyEnd = 0;    // where the first totals line of the body starts, or the end read
  bool endsAtTotals = false;    // the body ends at a totals line: the closing block follows
  std::vector<BodyMark> marks;  // in the order of their offsets
  std::uint64_t length = 0;     // of the list as read
  std::shared_ptr<const KeptFile> file;  // the list read, for a list on disk
};

}  // namespace catalox

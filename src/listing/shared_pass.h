// A large list read in pieces on several threads at once, for a pass whose observer does not
// follow every line (the batch reading). The list is cut only where a subject header follows
// a blank line of a CR-ended list: each piece is then read and counted as a list of its own,
// and the countings joined in order give what one reading of the whole list gives.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "listing/reader_pass.h"
#include "model/host.h"

namespace catalox {

// The pass over the open reader's list in pieces, as RunReaderPass describes it for an
// observer that follows only the totals lines (told after the pieces are read, in the
// list's order, with the progress and tables at the end) or every line from the last piece
// on (that piece read on this thread after the others). Nothing when the list is not shared
// out: one thread, a list too small or without places to cut, a first piece shorter than
// the list's head lines, tables too large to hold twice while the pieces are joined, or a
// piece that could not be read to its end (the pass in one piece then reports it).
std::optional<PassEnd> SharedPass(LineReader& reader, ListTables& tables, const ReadSettings& settings,
                                  Host& host, PassObserver& observer);

// The places where the pass cuts the list into pieces for the sharing, in order; none when it
// is read in one piece. With shortLastPiece the last piece is about half as long as the
// others.
std::vector<std::uint64_t> PassCuts(const LineReader& reader, const PassSharing& sharing, bool shortLastPiece = false);

}  // namespace catalox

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
std::optional<PassEnd> SharedPass(LineReader& reader, ListTables& tables, NewListPlan& plan,
                                  const ReadSettings& settings,
                                  Host& host, PassObserver& observer);

// The places where the pass cuts the list into pieces for the sharing, in order; none when it
// is read in one piece. With shortLastPiece the last piece is about half as long as the
// others.
std::vector<std::uint64_t> PassCuts(const LineReader& reader, const PassSharing& sharing, bool shortLastPiece = false);

// True when the pass could cut the list at `at`, where a line starts: a subject header that
// follows a blank line, where the lines read the same whatever came before them.
bool CutsAt(const LineReader& reader, std::uint64_t at);

// A piece of the list for a reading of its lines shared out in many pieces: the bytes from
// `start` to `end`, read as a list of its own (LineReader::OpenPiece), and the subject
// headers of the list before them.
struct ListPiece {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::int32_t headersBefore = 0;
};

// The list that the reader has open cut at the places that the reading pass noted, which
// read a list of `length` bytes: from its start to the first place, from each place to the
// next, and from the last on to the list's end. Nothing when the reader's list is not one
// the pass could cut, or not the list the pass read (another length, a place that is no
// longer one).
std::vector<ListPiece> PiecesAtPlaces(const LineReader& reader, const std::vector<CutPlace>& places,
                                      std::uint64_t length);

}  // namespace catalox

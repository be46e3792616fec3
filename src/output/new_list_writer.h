// WriteNewList: a new master list beside the old one (MASTER.LST -> MASTER.$$$), headed by
// the subject-totals table, with every subject's file lines closed by its totals and the
// board's totals line replaced by the grand totals.
#pragma once

#include <cstdint>
#include <functional>

#include "output/writers.h"

namespace catalox {

// The screen work of a presentation at the steps of the file-writing path.
struct NewListSteps {
  std::function<void()> filesOpened;   // the master list and the new file are open
  std::function<void()> headsWritten;  // the two heads are written, the copy begins
  // Part of the body is written: `done` bytes of the list's `length` are behind.
  std::function<void(std::uint64_t done, std::uint64_t length)> progressed;
};

// The file-writing path of both presentations. When the reading found that the body's lines
// are written as they stand and the list is still the one read, the body is copied in spans
// between the places where totals go in or lines are left out. Otherwise, or when the list
// changes during the copy, the master list is read again line by line from its first line;
// when it has changed or ends early since the reading, the new list is written from what
// there is.
WriteOutcome WriteNewListFile(WriterView& view, const ListingInput& input, const NewListSteps& steps);

}  // namespace catalox

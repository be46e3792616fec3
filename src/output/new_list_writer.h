// WriteNewList: a new master list beside the old one (MASTER.LST -> MASTER.$$$), headed by
// the subject-totals table, with every subject's file lines closed by its totals and the
// board's totals line replaced by the grand totals.
#pragma once

#include <functional>

#include "listing/line_reader.h"
#include "output/writers.h"

namespace catalox {

// The screen work of a presentation at the steps of the file-writing path.
struct NewListSteps {
  std::function<void()> filesOpened;   // the master list and the new file are open
  std::function<void()> headsWritten;  // the two heads are written, the copy begins
  std::function<void(const LineReader&)> lineRead;  // a body line was read and classified
};

// The file-writing path of both presentations. The master list is read again from its
// first line; when it has changed or ends early since the reading, the new list is written
// from what there is.
WriteOutcome WriteNewListFile(WriterView& view, const ListingInput& input, const NewListSteps& steps);

}  // namespace catalox

// Batch mode: the command tail names the master list and, after slashes, the listings to
// write. The list is read once, the listings are written in the order asked for, each with
// a line of progress and a message, and the run ends.
#pragma once

#include <string>
#include <string_view>

#include "core/program_state.h"

namespace catalox {

// Runs the batch sequence on state.params; every warning and error also goes to the host's
// log. state.exitStatus is 0 when every listing asked for was written, 1 after a
// configuration error, a missing, unreadable or empty list, a listing that failed, or a stop
// request (which ends the run at once), and otherwise 2 when a piece of the tail named no
// listing (the others still ran).
void RunBatch(ProgramState& state);

// The batch header on rows 1 to 5.
void ShowBatchHeader(ProgramState& state);

// The action letter of a piece of the tail: its trailing blanks removed and its letters in
// capitals, one of L, D, N, S, H and J; 0 for anything else.
char BatchLetter(std::string_view piece);

}  // namespace catalox

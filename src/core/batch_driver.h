// Batch mode: the command tail names the master list and, after slashes, the listings to write.
#pragma once

#include "core/program_state.h"

namespace catalox {

// Runs the batch sequence on state.params; sets state.exitStatus.
void RunBatch(ProgramState& state);

// The batch header on rows 1 to 5.
void ShowBatchHeader(ProgramState& state);

}  // namespace catalox

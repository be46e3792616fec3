// How many processors the program may run on at once.
#pragma once

namespace catalox {

// The processors this process may be scheduled on (as `taskset` sets them); at least 1.
unsigned UsableProcessors();

}  // namespace catalox

// catalox --fix LIST OUT: OUT written as a copy of LIST with every line whose intent is plain
// moved into the master list's layout. Each line written is classified back with the reader's
// rules before OUT is put in place (under a temporary name, renamed); LIST is only read, and
// OUT may not be LIST under any case of its name. The report says, as compilers do, what
// changed and what the check still finds in OUT, line by line of LIST.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/list_model.h"

namespace catalox {

struct FixRequest {
  std::string list;  // LIST and OUT as given on the command line
  std::string out;
  std::int32_t todayDay = 0;            // for the dates later than tomorrow
  std::function<bool()> stopRequested;  // asked between lines; may be empty
};

struct FixResult {
  std::string report;  // the changes, what is left, two summary lines; each ended by a line feed
  std::string error;   // why LIST cannot be read or OUT not written, as one line; empty otherwise
  int status = 0;      // 0: nothing left to report, 1: warnings left, 2: an error
};

FixResult FixList(const FixRequest& request);

// The same for a list in memory, for tests and fuzzing: OUT's bytes go to `out` and the
// class each of its lines is meant to read as to `meant`.
FixResult FixListBytes(std::string_view list, std::int32_t todayDay, std::string& out,
                       std::vector<LineClass>* meant = nullptr);

}  // namespace catalox

// catalox --make-list AREAS LIST: the master list made from the board's file areas, written
// under a temporary name and put in place only when every line of it is known to read back
// as what it was written as.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace catalox {

struct MakeListRequest {
  std::string areasFile;  // as given on the command line
  std::string listFile;
  bool showProgress = false;            // standard output is a terminal
  std::function<bool()> stopRequested;  // asked between two files; may be empty
};

// Makes the list: one line per area and a summary on `out` (with a progress line between
// them when asked for), a warning on `err` for every file or area name that the layout
// cannot hold as it is. 0 when the list was written; 1 after an error, which `err` tells
// with the areas file's name and line number, and the list as it was before.
int RunMakeList(const MakeListRequest& request, std::ostream& out, std::ostream& err);

}  // namespace catalox

// A file of a file area as the made master list shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/host.h"

namespace catalox {

struct AreaFile {
  std::string name;  // as the description file writes it, or as on disk
  bool onDisk = false;
  std::uint64_t size = 0;
  // On disk: its last change. Missing: the description file's that names it, else (a link
  // whose target is missing) the link's own.
  DateTime changed;
  // Code page 437 lines; none when it has no description. The lines of a description file
  // are one text; those of an archive's description keep the layout its author gave them.
  std::vector<std::string> description;
  bool archiveDescription = false;  // the description came from the file's archive
  std::string missingTarget;        // a symbolic link whose target is missing: where it points
};

}  // namespace catalox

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
  DateTime changed;  // on disk: its last change; missing: the description file's
  std::vector<std::string> description;  // code page 437 lines; none when it has no description
};

}  // namespace catalox

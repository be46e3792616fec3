// One file area on disk: its directory and description file found, the description file
// read, and the files put in the order the list shows them.
#pragma once

#include <string>
#include <vector>

#include "make_list/area_file.h"
#include "make_list/areas_file.h"

namespace catalox {

enum class DescriptionFormat { FilesBbs, DescriptIon };

// Where an area lies on disk.
struct AreaPlace {
  std::string directory;        // as found on disk
  std::string descriptionPath;  // named in the areas file, as found on disk; empty: the default
  DescriptionFormat format = DescriptionFormat::FilesBbs;
};

struct AreaPlaceResult {
  AreaPlace place;
  std::string error;  // empty when the area was found
};

// Finds the area's directory (relative to baseDirectory unless it starts with "/") and the
// description file that the areas file names (relative to the area's directory), each in any
// case. A description file named DESCRIPT.ION is read as one; any other as FILES.BBS.
AreaPlaceResult FindArea(const AreaEntry& entry, const std::string& baseDirectory);

struct AreaRead {
  std::vector<AreaFile> files;
  std::string descriptionPath;  // the description file read; empty: none
  std::string error;            // empty when the area was read
  std::string archivesUnreadable;  // why its files' archives could not be read; empty: they could
};

// Reads an area: the files its description file names, in that order (names matched with
// the disk in any case, a second mention of a file adding its lines to the first), then the
// files on disk that it does not name, in name order. Hidden files (names starting with
// "."), FILES.BBS and DESCRIPT.ION, and the description file itself are not listed. Without
// a description file named in the areas file, FILES.BBS is used, else DESCRIPT.ION, else
// none. A file on disk without a description gets the one its archive carries, if any (when
// libarchive cannot be loaded, archivesUnreadable says why and no archive is read). A
// named file that is not on disk, and a symbolic link whose target is missing, are files
// not on disk.
AreaRead ReadArea(const AreaPlace& place);

}  // namespace catalox

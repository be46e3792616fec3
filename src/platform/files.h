// File look-up by name or wildcard pattern, in any case, and directory listings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace catalox {

// A directory entry of the pick list.
struct DirEntry {
  std::string name;       // base name, 8 characters, blank-padded (cut when longer)
  std::string extension;  // 3 characters, blank-padded, no dot
  std::uint32_t size = 0;
  std::string date;       // "MM-DD-YY", month's tens digit blank when 0
  std::string time;       // "HH:MMa" / "HH:MMp", 12-hour clock, hour's tens digit blank when 0
  std::uint8_t attribute = 0;
  std::string realName;   // the name on disk, with the pattern's directory part as found on disk
};

struct DirectoryListing {
  std::vector<DirEntry> entries;  // in name order
  std::int64_t total = 0;         // the sum of their sizes
};

// The regular files that match (at most `limit`). Names and patterns match
// case-insensitively with "*" and "?" in the name and in the extension. Fails with 64 "Bad
// filename" for an empty name or one longer than 64 characters, and with the search's error
// when a directory on the way is missing (76) or cannot be read; a search that finds nothing
// lists nothing.
Expected<DirectoryListing> ReadDirectory(std::string_view pattern, std::size_t limit);

// The real path on disk of a regular file named in any case (or of the first match of a
// pattern): an exact match wins, otherwise the first case-insensitive match in name order.
// Fails with the look-up's error (64 "Bad filename", 76 "Path not found" for a missing
// directory on the way), or, when no regular file has the name, with 53 "File not found"
// whose errno says why: ENOENT, EISDIR for a directory, NotARegularFile for a device or a
// pipe. The error's path is the name as given.
Expected<std::string> ResolveFileName(std::string_view name);

// The same for a path of any length whose last part may be a file or a directory: each part
// that does not exist as written is looked for without regard to case (an exact match wins,
// then the first in name order). Fails with 76 "Path not found" when a directory on the way
// is missing, 53 "File not found" when the last part is.
Expected<std::string> ResolvePathAnyCase(std::string_view path);

}  // namespace catalox

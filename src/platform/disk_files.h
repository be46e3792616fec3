// The regular files of a directory with their sizes and times of last change, and small
// files read at once: what a scan of a board's file areas and the configuration need from
// the disk.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/host.h"
#include "platform/dos_error.h"

namespace catalox {

struct DiskFile {
  std::string name;    // the name in its directory, as on disk
  std::uint64_t size = 0;
  DateTime changed;    // time of last change, local time
  std::string missingTarget;  // a symbolic link whose target is missing: where it points
};

// Every regular file of the directory (symbolic links followed), and every symbolic link
// whose target is missing (with the link's own time and where it points), in the order the
// directory gives them; subdirectories, devices and pipes are left out. Fails with the
// system's error when the directory cannot be read.
Expected<std::vector<DiskFile>> ListRegularFiles(const std::string& directory);

// The size and time of one file; the system's error when it cannot be looked at.
Expected<DiskFile> LookAtFile(const std::string& path);

// True when the path names a directory (symbolic links followed).
bool IsDirectoryPath(const std::string& path);

// The bytes of a regular file: all of them, or its first `limit` when it has more. Fails
// as KeptFile::Open does, or with the system's error when a read fails.
Expected<std::string> ReadFileBytes(const std::string& path,
                                    std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace catalox

// The regular files of a directory with their sizes and times of last change, and whole
// small files read at once: what a scan of a board's file areas needs from the disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/host.h"

namespace catalox {

struct DiskFile {
  std::string name;    // the name in its directory, as on disk
  std::uint64_t size = 0;
  DateTime changed;    // time of last change, local time
  std::string missingTarget;  // a symbolic link whose target is missing: where it points
};

// Every regular file of the directory (symbolic links followed), and every symbolic link
// whose target is missing (with the link's own time and where it points), in the order the
// directory gives them; subdirectories, devices and pipes are left out. False with errno's
// value in errnoValue when the directory cannot be read.
bool ListRegularFiles(const std::string& directory, std::vector<DiskFile>& files, int& errnoValue);

// The size and time of one file. False with errno's value when it cannot be looked at.
bool LookAtFile(const std::string& path, DiskFile& file, int& errnoValue);

// True when the path names a directory (symbolic links followed).
bool IsDirectoryPath(const std::string& path);

// The whole of a regular file. False with errno's value when it cannot be read; a
// directory gives EISDIR, a device or a pipe EACCES, so that nothing waits on one.
bool ReadWholeFile(const std::string& path, std::string& bytes, int& errnoValue);

// The system's own text for an errno value ("No such file or directory", "Is a directory").
std::string SystemErrorText(int errnoValue);

}  // namespace catalox

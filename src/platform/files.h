// File look-up by name or wildcard pattern, directory listings, and the recorded error
// number with its message text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalox {

// The error number of the last file routine; 0 when it succeeded.
struct DosError {
  int number = 0;
  int systemErrno = 0;  // the system's errno behind the number; 0 when the number is our own
  bool Flag() const { return number != 0; }  // DosErrorFlag
  int Code() const { return number; }        // DosErrorCode
};

// The message text of an error number ("File not found", "Access denied" ...); numbers not in
// the table give "Undefined error".
std::string DosErrorText(int number);

// The error number for a failed system call's errno (ENOENT on the way: 76 "Path not found",
// EACCES: 75, EIO: 57, ENOSPC: 61, EROFS: 70, EMFILE: 78 ...).
int ErrorNumberFromErrno(int errnoValue);
// The error of a failed system call: its number, and the errno kept for the sysop's log.
DosError ErrorFromErrno(int errnoValue);

// The system's own words for an error, for the sysop's log ("Permission denied", "Is a
// directory"); the message text of the number when no system error lies behind it.
std::string SystemReason(const DosError& error);

// Why the file of that name (found in any case, as the readers find it) cannot be read as a
// text file, in the system's words: "No such file or directory", "Is a directory",
// "Permission denied", "Not a regular file". Empty when it can be read.
std::string ReadProblem(std::string_view name);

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

// True when at least one regular file matches. Names and patterns match case-insensitively
// with "*" and "?" in the name and in the extension; a missing directory on the way records
// 76, an empty name or one longer than 64 characters records 64.
bool FileExists(std::string_view pattern, DosError& error);
int CountMatchingFiles(std::string_view pattern, DosError& error);
// Fills entries with the matches (at most `limit`) in name order and sets total to the sum of
// their sizes. A bad name leaves both untouched.
void ReadDirectory(std::string_view pattern, std::int64_t& total, std::vector<DirEntry>& entries,
                   std::size_t limit, DosError& error);

// The real path on disk of a name typed in any case: an exact match wins, otherwise the first
// case-insensitive match in name order. Empty when nothing matches.
std::optional<std::string> ResolveFileName(std::string_view name, DosError& error);

// The same for a path of any length whose last part may be a file or a directory: each part
// that does not exist as written is looked for without regard to case (an exact match wins,
// then the first in name order). Empty with 76 "Path not found" when a directory on the way
// is missing, 53 "File not found" when the last part is.
std::optional<std::string> ResolvePathAnyCase(std::string_view path, DosError& error);

}  // namespace catalox

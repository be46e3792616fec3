#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "model/text_layout.h"

namespace catalox {
namespace {

constexpr int kBadFilename = 64;
constexpr int kFileNotFound = 53;
constexpr int kPathNotFound = 76;
constexpr std::size_t kMaxNameLength = 64;

struct ErrorText {
  int number;
  const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {7, "Out of memory"},
    {14, "Out of string space"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {52, "Bad file number"},
    {53, "File not found"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk is full"},
    {62, "Input past end"},
    {64, "Bad filename"},
    {67, "Directory is full"},
    {68, "Device unavailable"},
    {70, "Write protect violation"},
    {71, "Drive not ready"},
    {72, "Disk media error"},
    {73, "Network not installed"},
    {74, "Rename across disks"},
    {75, "Access denied"},
    {76, "Path not found"},
    {77, "Invalid drive name"},
    {78, "Too many handles"},
    {79, "Bad FAT image"},
    {80, "Invalid time data"},
    {81, "Invalid date data"},
    {82, "Invalid parameter"},
    {83, "Buffer too small"},
    {84, "Current directory renamed"},
    {85, "Locking conflict"},
    {86, "Sharing conflict"},
    {87, "Read-only conflict"},
    {100, "Insufficient number of elements"},
};

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A name or pattern split at its last "." into name and extension (no dot: no extension).
struct NameParts {
  std::string_view base;
  std::string_view extension;
};

NameParts SplitAtLastDot(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// One part of a name against one part of a pattern, case-insensitively. "*" stands for any
// run of characters, "?" for one character or, once the name is used up, for none (so
// "FILE?" finds FILE as well as FILE1, as on DOS).
bool MatchPart(std::string_view pattern, std::string_view name) {
  const std::size_t p = pattern.size();
  const std::size_t n = name.size();
  // rest[j]: pattern from position i on matches name from position j on.
  std::vector<bool> rest(n + 1, false);
  rest[n] = true;
  for (std::size_t i = p; i-- > 0;) {
    std::vector<bool> here(n + 1, false);
    for (std::size_t j = n + 1; j-- > 0;) {
      const char c = pattern[i];
      if (c == '*') {
        here[j] = rest[j] || (j < n && here[j + 1]);
      } else if (c == '?') {
        here[j] = j < n ? rest[j + 1] : rest[j];
      } else {
        here[j] = j < n && Fold(c) == Fold(name[j]) && rest[j + 1];
      }
    }
    rest = std::move(here);
  }
  return rest[0];
}

// DOS wildcard rules: name and extension match separately, so "*.*" finds every file and
// a pattern without a dot only names without an extension.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  const NameParts p = SplitAtLastDot(pattern);
  const NameParts f = SplitAtLastDot(name);
  return MatchPart(p.base, f.base) && MatchPart(p.extension, f.extension);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DirectoryToOpen(const std::string& prefix) { return prefix.empty() ? "." : prefix; }

// The entries of a directory; false with errno set when it cannot be read.
bool ListNames(const std::string& prefix, std::vector<std::string>& names) {
  DIR* dir = opendir(DirectoryToOpen(prefix).c_str());
  if (dir == nullptr) return false;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int readErrno = errno;
  closedir(dir);
  errno = readErrno;
  std::sort(names.begin(), names.end());
  return readErrno == 0;
}

// One directory component under prefix: the exact name when it exists, otherwise the first
// directory in name order whose name differs only in case. No error, or what went wrong.
DosError StepInto(std::string& prefix, std::string_view component) {
  const std::string exact = prefix + std::string(component);
  struct stat st {};
  if (stat(exact.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return {kPathNotFound, ENOTDIR};
    prefix = exact + "/";
    return {};
  }
  if (errno != ENOENT) return ErrorFromErrno(errno);
  std::vector<std::string> names;
  if (!ListNames(prefix, names)) return ErrorFromErrno(errno);
  for (const std::string& name : names) {
    if (EqualFold(name, component) && IsDirectory(prefix + name)) {
      prefix += name + "/";
      return {};
    }
  }
  return {kPathNotFound, ENOENT};
}

// The directory part of a pattern (up to and including its last "/") as it is on disk.
DosError ResolveDirectory(std::string_view directoryPart, std::string& prefix) {
  prefix = directoryPart.starts_with('/') ? "/" : "";
  std::size_t at = 0;
  while (at < directoryPart.size()) {
    std::size_t end = directoryPart.find('/', at);
    if (end == std::string_view::npos) end = directoryPart.size();
    const std::string_view component = directoryPart.substr(at, end - at);
    if (!component.empty()) {
      if (const DosError error = StepInto(prefix, component); error.Flag()) return error;
    }
    at = end + 1;
  }
  return {};
}

struct Match {
  std::string name;  // the name on disk, without the directory part
  struct stat info;
};

struct Search {
  std::string filePart;  // the pattern without its directory part
  std::string prefix;    // the directory part as found on disk ("" for the working directory)
  std::vector<Match> matches;  // in name order
  DosError error;
};

// Every regular file (symbolic links followed) that matches the pattern, in name order.
Search FindMatches(std::string_view pattern) {
  Search search;
  const std::size_t slash = pattern.rfind('/');
  const std::string_view filePart =
      slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  if (pattern.empty() || pattern.size() > kMaxNameLength || filePart.empty() ||
      pattern.find('\0') != std::string_view::npos) {
    search.error.number = kBadFilename;
    return search;
  }
  search.filePart = filePart;
  if (slash != std::string_view::npos) {
    search.error = ResolveDirectory(pattern.substr(0, slash + 1), search.prefix);
    if (search.error.Flag()) return search;
  }
  std::vector<std::string> names;
  if (!ListNames(search.prefix, names)) {
    search.error = ErrorFromErrno(errno);
    return search;
  }
  int statError = 0;
  for (const std::string& name : names) {
    if (!MatchesPattern(filePart, name)) continue;
    Match match{name, {}};
    if (stat((search.prefix + name).c_str(), &match.info) != 0) {
      // A dangling link is simply not a file; anything else is worth reporting when
      // nothing else matches.
      if (errno != ENOENT && errno != ELOOP && statError == 0) statError = errno;
      continue;
    }
    if (S_ISREG(match.info.st_mode)) search.matches.push_back(std::move(match));
  }
  if (search.matches.empty() && statError != 0) search.error = ErrorFromErrno(statError);
  return search;
}

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// A two-digit number whose tens digit shows as a blank when it is 0.
std::string BlankTens(int value) {
  std::string text = TwoDigits(value);
  if (text[0] == '0') text[0] = ' ';
  return text;
}

DirEntry MakeEntry(const Search& search, const Match& match) {
  DirEntry entry;
  const NameParts parts = SplitAtLastDot(match.name);
  entry.name = FixedWidth(parts.base, 8);
  entry.extension = FixedWidth(parts.extension, 3);
  const auto size = static_cast<std::uint64_t>(match.info.st_size);
  entry.size = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(size, std::numeric_limits<std::uint32_t>::max()));
  std::tm local{};
  localtime_r(&match.info.st_mtime, &local);
  entry.date = BlankTens(local.tm_mon + 1) + "-" + TwoDigits(local.tm_mday) + "-" +
               TwoDigits(local.tm_year % 100);
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  entry.time = BlankTens(hour12) + ":" + TwoDigits(local.tm_min) + (local.tm_hour < 12 ? "a" : "p");
  // DOS attribute bits: 1 read-only, 2 hidden.
  if ((match.info.st_mode & 0222) == 0) entry.attribute |= 0x01;
  if (match.name.starts_with('.')) entry.attribute |= 0x02;
  entry.realName = search.prefix + match.name;
  return entry;
}

}  // namespace

std::string DosErrorText(int number) {
  if (number >= 128) number = 127;
  for (const ErrorText& entry : kErrorTexts)
    if (entry.number == number) return entry.text;
  return "Undefined error";
}

DosError ErrorFromErrno(int errnoValue) { return {ErrorNumberFromErrno(errnoValue), errnoValue}; }

std::string SystemReason(const DosError& error) {
  return error.systemErrno != 0 ? std::strerror(error.systemErrno) : DosErrorText(error.number);
}

int ErrorNumberFromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0: return 0;
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return 76;
    case EACCES:
    case EPERM:
    case EISDIR: return 75;
    case ENAMETOOLONG:
    case EINVAL: return 64;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case EROFS: return 70;
    case EMFILE:
    case ENFILE: return 78;
    case EEXIST: return 58;
    case EBUSY:
    case ETXTBSY: return 86;
    case EAGAIN:
    case ENOLCK: return 85;
    case ENOMEM: return 7;
    case EBADF: return 52;
    case EXDEV: return 74;
    case ENXIO:
    case ENODEV: return 68;
    default: return 57;
  }
}

bool FileExists(std::string_view pattern, DosError& error) {
  const Search search = FindMatches(pattern);
  error = search.error;
  return !search.matches.empty();
}

int CountMatchingFiles(std::string_view pattern, DosError& error) {
  const Search search = FindMatches(pattern);
  error = search.error;
  return static_cast<int>(
      std::min<std::size_t>(search.matches.size(), std::numeric_limits<int>::max()));
}

void ReadDirectory(std::string_view pattern, std::int64_t& total, std::vector<DirEntry>& entries,
                   std::size_t limit, DosError& error) {
  const Search search = FindMatches(pattern);
  error = search.error;
  if (search.error.number == kBadFilename) return;
  entries.clear();
  total = 0;
  for (const Match& match : search.matches) {
    if (entries.size() >= limit) break;
    entries.push_back(MakeEntry(search, match));
    total += static_cast<std::int64_t>(match.info.st_size);
  }
}

std::optional<std::string> ResolveFileName(std::string_view name, DosError& error) {
  const Search search = FindMatches(name);
  error = search.error;
  if (search.matches.empty()) return std::nullopt;
  const Match* best = &search.matches.front();
  for (const Match& match : search.matches) {
    if (match.name == search.filePart) return search.prefix + match.name;
    if (!EqualFold(best->name, search.filePart) && EqualFold(match.name, search.filePart))
      best = &match;
  }
  return search.prefix + best->name;
}

std::optional<std::string> ResolvePathAnyCase(std::string_view path, DosError& error) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  if (path.empty() || path.find('\0') != std::string_view::npos) {
    error = {kBadFilename, 0};
    return std::nullopt;
  }
  if (path == "/") return std::string(path);
  const std::size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string prefix;
  if (slash != std::string_view::npos) {
    error = ResolveDirectory(path.substr(0, slash + 1), prefix);
    if (error.Flag()) return std::nullopt;
  }
  error = {};
  struct stat st {};
  if (stat((prefix + std::string(last)).c_str(), &st) == 0) return prefix + std::string(last);
  std::vector<std::string> names;
  if (!ListNames(prefix, names)) {
    error = ErrorFromErrno(errno);
    return std::nullopt;
  }
  for (const std::string& name : names)
    if (EqualFold(name, last)) return prefix + name;
  error = {kFileNotFound, ENOENT};
  return std::nullopt;
}

std::string ReadProblem(std::string_view name) {
  DosError error;
  const std::optional<std::string> path = ResolvePathAnyCase(name, error);
  if (!path) return SystemReason(error);
  const int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  const bool statOk = fstat(fd, &st) == 0;
  const int statErrno = errno;
  close(fd);
  if (!statOk) return std::strerror(statErrno);
  if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(st.st_mode)) return "Not a regular file";
  return {};
}

}  // namespace catalox

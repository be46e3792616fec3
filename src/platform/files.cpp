#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

#include "model/dates.h"
#include "model/text_layout.h"
#include "platform/system_clock.h"

namespace catalox {
namespace {

constexpr std::size_t kMaxNameLength = 64;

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

// One directory component under prefix: the prefix with the exact name when it exists,
// otherwise with the first directory in name order whose name differs only in case.
Expected<std::string> StepInto(const std::string& prefix, std::string_view component) {
  const std::string exact = prefix + std::string(component);
  struct stat st {};
  if (stat(exact.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return DosError(DosCode::PathNotFound, ENOTDIR);
    return exact + "/";
  }
  if (errno != ENOENT) return ErrorFromErrno(errno);
  std::vector<std::string> names;
  if (!ListNames(prefix, names)) return ErrorFromErrno(errno);
  for (const std::string& name : names)
    if (EqualFold(name, component) && IsDirectory(prefix + name)) return prefix + name + "/";
  return DosError(DosCode::PathNotFound, ENOENT);
}

// The directory part of a pattern (up to and including its last "/") as it is on disk.
Expected<std::string> ResolveDirectory(std::string_view directoryPart) {
  std::string prefix = directoryPart.starts_with('/') ? "/" : "";
  std::size_t at = 0;
  while (at < directoryPart.size()) {
    std::size_t end = directoryPart.find('/', at);
    if (end == std::string_view::npos) end = directoryPart.size();
    const std::string_view component = directoryPart.substr(at, end - at);
    if (!component.empty()) {
      Expected<std::string> next = StepInto(prefix, component);
      if (!next) return next;
      prefix = std::move(*next);
    }
    at = end + 1;
  }
  return prefix;
}

struct Match {
  std::string name;  // the name on disk, without the directory part
  struct stat info;
};

struct Search {
  std::string filePart;  // the pattern without its directory part
  std::string prefix;    // the directory part as found on disk ("" for the working directory)
  std::vector<Match> matches;  // in name order
  std::optional<DosError> error;  // the search failed
  // Why no regular file matched: why the first name that matches is none (EISDIR for a
  // directory, ENOENT for a dangling link, NotARegularFile), or ENOENT when none matches.
  DosError unmatched = DosError(DosCode::FileNotFound, ENOENT);
  bool noted = false;  // a name that matches was noted in `unmatched`

  void NoteUnmatched(DosError why) {
    if (noted) return;
    unmatched = std::move(why);
    unmatched.code = DosCode::FileNotFound;
    noted = true;
  }
};

// Every regular file (symbolic links followed) that matches the pattern, in name order.
Search FindMatches(std::string_view pattern) {
  Search search;
  const std::size_t slash = pattern.rfind('/');
  const std::string_view filePart =
      slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  if (pattern.empty() || pattern.size() > kMaxNameLength || filePart.empty() ||
      pattern.find('\0') != std::string_view::npos) {
    search.error = DosError(DosCode::BadFilename);
    return search;
  }
  search.filePart = filePart;
  if (slash != std::string_view::npos) {
    Expected<std::string> prefix = ResolveDirectory(pattern.substr(0, slash + 1));
    if (!prefix) {
      search.error = prefix.Error();
      return search;
    }
    search.prefix = std::move(*prefix);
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
      if (errno == ENOENT || errno == ELOOP) {
        search.NoteUnmatched(ErrorFromErrno(errno));
      } else if (statError == 0) {
        statError = errno;
      }
      continue;
    }
    if (S_ISREG(match.info.st_mode)) {
      search.matches.push_back(std::move(match));
    } else {
      search.NoteUnmatched(S_ISDIR(match.info.st_mode) ? ErrorFromErrno(EISDIR) : NotARegularFile({}));
    }
  }
  if (search.matches.empty() && statError != 0) search.error = ErrorFromErrno(statError);
  return search;
}

DirEntry MakeEntry(const Search& search, const Match& match) {
  DirEntry entry;
  const NameParts parts = SplitAtLastDot(match.name);
  entry.name = FixedWidth(parts.base, 8);
  entry.extension = FixedWidth(parts.extension, 3);
  const auto size = static_cast<std::uint64_t>(match.info.st_size);
  entry.size = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(size, std::numeric_limits<std::uint32_t>::max()));
  const DateTime changed = LocalDateTime(match.info.st_mtime);
  entry.date = DirectoryDate(changed);
  entry.time = DirectoryTime(changed);
  // DOS attribute bits: 1 read-only, 2 hidden.
  if ((match.info.st_mode & 0222) == 0) entry.attribute |= 0x01;
  if (match.name.starts_with('.')) entry.attribute |= 0x02;
  entry.realName = search.prefix + match.name;
  return entry;
}

}  // namespace

Expected<DirectoryListing> ReadDirectory(std::string_view pattern, std::size_t limit) {
  const Search search = FindMatches(pattern);
  if (search.error) return *search.error;
  DirectoryListing listing;
  for (const Match& match : search.matches) {
    if (listing.entries.size() >= limit) break;
    listing.entries.push_back(MakeEntry(search, match));
    listing.total += static_cast<std::int64_t>(match.info.st_size);
  }
  return listing;
}

Expected<std::string> ResolveFileName(std::string_view name) {
  Search search = FindMatches(name);
  if (search.matches.empty()) {
    DosError error = search.error.value_or(std::move(search.unmatched));
    error.path = std::string(name);
    return error;
  }
  const Match* best = &search.matches.front();
  for (const Match& match : search.matches) {
    if (match.name == search.filePart) return search.prefix + match.name;
    if (!EqualFold(best->name, search.filePart) && EqualFold(match.name, search.filePart))
      best = &match;
  }
  return search.prefix + best->name;
}

Expected<std::string> ResolvePathAnyCase(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  if (path.empty() || path.find('\0') != std::string_view::npos) return DosError(DosCode::BadFilename);
  if (path == "/") return std::string(path);
  const std::size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string prefix;
  if (slash != std::string_view::npos) {
    Expected<std::string> found = ResolveDirectory(path.substr(0, slash + 1));
    if (!found) return found;
    prefix = std::move(*found);
  }
  struct stat st {};
  if (stat((prefix + std::string(last)).c_str(), &st) == 0) return prefix + std::string(last);
  std::vector<std::string> names;
  if (!ListNames(prefix, names)) return ErrorFromErrno(errno);
  for (const std::string& name : names)
    if (EqualFold(name, last)) return prefix + name;
  return DosError(DosCode::FileNotFound, ENOENT);
}

}  // namespace catalox

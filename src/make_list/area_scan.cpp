/*
 * Finds a file area on disk and lists its files with their sizes, dates and descriptions. FindArea
 * resolves the paths that an entry names; ReadArea takes the resulting place, sorts the
 * directory's files, and lists first those that the description file names, in its order, then the
 * rest by name. Archives are asked last, once it is known which files still lack a description.
 * Positions in the sorted disk files tie the steps together: the index finds them, and flags mark
 * those already listed. A failure comes back as text in the result's error.
 */
#include "make_list/area_scan.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "make_list/archive_description.h"
#include "make_list/description_files.h"
#include "model/quoting.h"
#include "model/text_layout.h"
#include "platform/disk_files.h"
#include "platform/files.h"
#include "platform/output_file.h"

namespace catalox {
namespace {

constexpr std::string_view kFilesBbs = "FILES.BBS";
constexpr std::string_view kDescriptIon = "DESCRIPT.ION";

// An absolute name ignores the directory. "/bbs" and "/bbs/" with "GAMES" both give "/bbs/GAMES".
std::string JoinPath(const std::string& directory, std::string_view name) {
  if (name.starts_with('/') || directory.empty()) return std::string(name);
  return directory + (directory.ends_with('/') ? "" : "/") + std::string(name);
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // The slash stays, so that "/FILES.BBS" gives the root "/" and not an empty path.
  return slash == std::string_view::npos ? "." : std::string(path.substr(0, slash + 1));
}

// Folds A-Z alone; other bytes stay as they are, so the keys do not depend on the locale.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

// Names in any case, alphabetically; names that differ only in case by their bytes.
bool NameOrder(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
  };
  const auto folded = [&](char x, char y) { return lower(x) < lower(y); };
  // When neither name comes first folded, they differ at most in case and the bytes decide:
  // "a.zip" goes before "B.ZIP", and "A.ZIP" before "a.zip". The tie-break keeps the list's order
  // independent of the order in which the directory was read.
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded)) return false;
  return a < b;
}

bool NotFound(const DosError& error) {
  return error.code == DosCode::FileNotFound || error.code == DosCode::PathNotFound;
}

// The description file that an area uses by default: FILES.BBS, else DESCRIPT.ION (each an
// exact name first, then in any case); the disk files are in name order.
std::optional<std::pair<std::string, DescriptionFormat>> DefaultDescriptionFile(
    const std::vector<DiskFile>& disk) {
  // Both searches for one kind end before the next kind begins, so "files.bbs" wins over an exact
  // "DESCRIPT.ION".
  for (const auto& kind : {std::pair{kFilesBbs, DescriptionFormat::FilesBbs},
                           std::pair{kDescriptIon, DescriptionFormat::DescriptIon}}) {
    const std::string_view name = kind.first;
    const auto exact = std::find_if(disk.begin(), disk.end(), [&](const DiskFile& f) { return f.name == name; });
    if (exact != disk.end()) return std::pair{exact->name, kind.second};
    const auto any = std::find_if(disk.begin(), disk.end(), [&](const DiskFile& f) { return EqualFold(f.name, name); });
    if (any != disk.end()) return std::pair{any->name, kind.second};
  }
  return std::nullopt;
}

// The disk files of an area by name, an exact match first, then one in any case.
class DiskIndex {
 public:
  explicit DiskIndex(const std::vector<DiskFile>& disk) {
    for (std::size_t i = 0; i < disk.size(); ++i) {
      exact_.emplace(disk[i].name, i);
      folded_.emplace(Folded(disk[i].name), i);  // the first in name order stays
    }
  }
  std::optional<std::size_t> Find(const std::string& name) const {
    if (const auto it = exact_.find(name); it != exact_.end()) return it->second;
    if (const auto it = folded_.find(Folded(name)); it != folded_.end()) return it->second;
    return std::nullopt;
  }

 private:
  // The values are positions in the disk vector, which must keep its order while they are in use.
  std::unordered_map<std::string, std::size_t> exact_;
  std::unordered_map<std::string, std::size_t> folded_;
};

// Lines that are all empty count as no description, so the file's archive is still asked for one.
bool HasText(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
}

// The description file that an area reads, its format and its date.
struct DescriptionSource {
  std::string path;  // empty: none
  std::string name;  // its name, when it lies in the area's directory
  DescriptionFormat format = DescriptionFormat::FilesBbs;
};

DescriptionSource ChooseDescriptionFile(const AreaPlace& place, const std::vector<DiskFile>& disk) {
  if (!place.descriptionPath.empty()) {
    // The name is kept only for a file in the area itself, where it must stay out of the list. For
    // a description file elsewhere it is empty, and a file of the same name in the area is listed
    // unless it has one of the two default names.
    const bool here = SameFile(DirectoryOf(place.descriptionPath), place.directory);
    return {place.descriptionPath, here ? std::string(BaseName(place.descriptionPath)) : std::string(),
            place.format};
  }
  if (const auto found = DefaultDescriptionFile(disk))
    return {JoinPath(place.directory, found->first), found->first, found->second};
  return {};
}

// Names that the area does not list as files of its own.
bool IsDescriptionFileName(std::string_view name, const DescriptionSource& source) {
  // Both default names are left out even when the area reads another description file.
  return EqualFold(name, kFilesBbs) || EqualFold(name, kDescriptIon) ||
         (!source.name.empty() && EqualFold(name, source.name));
}

// The files that the description file names, in its order, with what the disk says of them.
std::vector<AreaFile> NamedFiles(std::vector<DescribedFile> described, const std::vector<DiskFile>& disk,
                                 const DescriptionSource& source, const DateTime& sourceDate,
                                 std::vector<bool>& used) {
  const DiskIndex index(disk);
  std::unordered_map<std::string, std::size_t> listedAt;  // folded name -> position in files
  std::vector<AreaFile> files;
  for (DescribedFile& named : described) {
    if (IsDescriptionFileName(named.name, source)) continue;
    const std::string key = Folded(named.name);
    // A file named again, in any case, adds its lines to the first entry: "GAME.ZIP" and later
    // "game.zip" give one file with both texts, at the place of the first.
    if (const auto it = listedAt.find(key); it != listedAt.end()) {
      std::vector<std::string>& lines = files[it->second].description;
      lines.insert(lines.end(), named.lines.begin(), named.lines.end());
      continue;
    }
    // Each file starts as missing, with size 0 and the description file's date; the disk's figures
    // replace these only when the file is really there.
    AreaFile file{named.name, false, 0, sourceDate, std::move(named.lines), false, {}};
    if (const std::optional<std::size_t> at = index.Find(named.name)) {
      const DiskFile& found = disk[*at];
      file.missingTarget = found.missingTarget;
      file.onDisk = found.missingTarget.empty();
      if (file.onDisk) {
        file.size = found.size;
        file.changed = found.changed;
      }
      // Marked for a link with a missing target too, or ReadArea would list it a second time.
      used[*at] = true;
    }
    // files.size() is the position the file is about to take, so this must come before the
    // push_back.
    listedAt.emplace(key, files.size());
    files.push_back(std::move(file));
  }
  return files;
}

// The descriptions that the area's files without one carry in their archives; when no archive
// can be read, `unreadable` says why.
void AddArchiveDescriptions(const std::string& directory, std::vector<AreaFile>& files, std::string& unreadable) {
  for (AreaFile& file : files) {
    if (!file.onDisk || file.size == 0 || HasText(file.description)) continue;
    // Asked only once a file needs its archive, so an area with all its files described does not
    // load libarchive here. The reason holds for every archive, so the first one ends the loop.
    if (!ArchivesUnreadable().empty()) {
      unreadable = ArchivesUnreadable();
      return;
    }
    if (const std::optional<std::string> bytes = ArchiveDescription(JoinPath(directory, file.name))) {
      file.description = DescriptionLines(*bytes);
      file.archiveDescription = true;
    }
  }
}

}  // namespace

AreaPlaceResult FindArea(const AreaEntry& entry, const std::string& baseDirectory) {
  AreaPlaceResult result;
  const Expected<std::string> directory = ResolvePathAnyCase(JoinPath(baseDirectory, entry.directory));
  if (!directory) {
    result.error = "the directory " + QuotedPrintable(entry.directory) +
                   (NotFound(directory.Error()) ? " does not exist" : " cannot be used (" + directory.Error().Reason() + ")");
    return result;
  }
  if (!IsDirectoryPath(*directory)) {
    result.error = QuotedPrintable(entry.directory) + " is not a directory";
    return result;
  }
  result.place.directory = *directory;
  // The empty descriptionPath makes ReadArea look for a default description file.
  if (entry.descriptionFile.empty()) return result;
  // A relative name starts from the area's resolved directory, not from baseDirectory.
  const Expected<std::string> description = ResolvePathAnyCase(JoinPath(*directory, entry.descriptionFile));
  if (!description || IsDirectoryPath(*description)) {
    result.error = "the description file " + QuotedPrintable(entry.descriptionFile) +
                   (description                   ? " is a directory"
                    : NotFound(description.Error()) ? " does not exist"
                                                   : " cannot be used (" + description.Error().Reason() + ")");
    return result;
  }
  result.place.descriptionPath = *description;
  // The name alone decides the format: DESCRIPT.ION in any case has its own, and any other name is
  // read as FILES.BBS.
  result.place.format =
      EqualFold(BaseName(*description), kDescriptIon) ? DescriptionFormat::DescriptIon : DescriptionFormat::FilesBbs;
  return result;
}

AreaRead ReadArea(const AreaPlace& place) {
  AreaRead result;
  Expected<std::vector<DiskFile>> listed = ListRegularFiles(place.directory);
  if (!listed) {
    result.error = "the directory " + QuotedPrintable(place.directory) + " cannot be read (" + listed.Error().Reason() + ")";
    return result;
  }
  std::vector<DiskFile>& disk = *listed;
  // Sorted before any position is taken: the index, the flags and the choice among names that
  // differ only in case rest on this order.
  std::sort(disk.begin(), disk.end(), [](const DiskFile& a, const DiskFile& b) { return NameOrder(a.name, b.name); });
  const DescriptionSource source = ChooseDescriptionFile(place, disk);
  result.descriptionPath = source.path;
  std::vector<DescribedFile> described;
  DiskFile sourceFile;
  if (!source.path.empty()) {
    const Expected<std::string> bytes = ReadFileBytes(source.path);
    // A failed read hands its error on to looked, so the one test below covers both steps. Either
    // failure ends the area's reading instead of giving a list without descriptions.
    const Expected<DiskFile> looked = bytes ? LookAtFile(source.path) : Expected<DiskFile>(bytes.Error());
    if (!looked) {
      result.error =
          "the description file " + QuotedPrintable(source.path) + " cannot be read (" + looked.Error().Reason() + ")";
      return result;
    }
    sourceFile = *looked;
    described = source.format == DescriptionFormat::DescriptIon ? ReadDescriptIon(*bytes) : ReadFilesBbs(*bytes);
  }
  std::vector<bool> used(disk.size(), false);
  // Without a description file, described is empty and the default date in sourceFile goes unused.
  result.files = NamedFiles(std::move(described), disk, source, sourceFile.changed, used);
  for (std::size_t i = 0; i < disk.size(); ++i) {
    const DiskFile& file = disk[i];
    // A name that starts with a dot is listed only when the description file names it, and then
    // NamedFiles has already done so.
    if (used[i] || file.name.starts_with('.') || IsDescriptionFileName(file.name, source)) continue;
    result.files.push_back({file.name, file.missingTarget.empty(), file.size, file.changed, {}, false, file.missingTarget});
  }
  // A failure here leaves the list valid: the files stay without a description, and
  // archivesUnreadable carries the reason apart from error.
  AddArchiveDescriptions(place.directory, result.files, result.archivesUnreadable);
  return result;
}

}  // namespace catalox

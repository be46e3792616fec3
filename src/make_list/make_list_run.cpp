/*
 * Makes the whole master list from the areas file and writes it to one output, committed only at
 * the end. Run goes through fixed stages: load and find the areas, refuse a target that is one of
 * the inputs, read the headings, open the output, write head lines, areas and totals, commit.
 * Every list line passes through Write, which checks that it reads back as its kind. Problems with
 * single files become warnings and the run goes on; a false from an earlier stage ends it before
 * the commit. Warning counts and listed names live in the MakeListRun object.
 */
#include "make_list/make_list_run.h"

#include <array>
#include <cerrno>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/report_text.h"
#include "make_list/area_scan.h"
#include "make_list/areas_file.h"
#include "make_list/list_layout.h"
#include "model/cp437.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/quoting.h"
#include "model/settings.h"
#include "model/text_layout.h"
#include "platform/disk_files.h"
#include "platform/files.h"
#include "platform/output_file.h"

namespace catalox {
namespace {

constexpr std::string_view kProgram = "catalox: ";
constexpr std::size_t kProgressEvery = 1000;  // files between two progress lines
constexpr std::size_t kWarningsByName = 5;    // warnings of a kind an area gives file by file

std::string DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The name as found on disk in any case; as given when nothing matches.
std::string FoundAnyCase(const std::string& name) { return ResolvePathAnyCase(name).value_or(name); }

// A file name as the list's reader compares names: ASCII letters in one case.
std::string FoldedName(std::string_view name) {
  // Bytes outside a-z are left alone, so names that differ in the case of a letter outside ASCII
  // count as two names.
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

std::string_view KindName(ListLineKind kind) {
  switch (kind) {
    case ListLineKind::Head: return "head line";
    case ListLineKind::SubjectHeader: return "subject header";
    case ListLineKind::OnlineFile: return "file line";
    case ListLineKind::OfflineFile: return "OFFLINE file line";
    case ListLineKind::Continuation: return "continuation line";
    case ListLineKind::Blank: return "empty line";
    case ListLineKind::Totals: return "totals line";
  }
  return "line";
}

// What the warning says a file became; `descriptionName` is the description file that
// names the area's files.
std::string ProblemText(HoldProblem problem, const AreaFile& file, const LaidOutFile& laidOut,
                        std::string_view descriptionName) {
  switch (problem) {
    case HoldProblem::NameNotEightThree: return "is not an 8.3 name: left out of the list";
    case HoldProblem::EmptyFile: return "has 0 bytes: listed as OFFLINE";
    case HoldProblem::TooLarge:
      return "has " + Grouped(static_cast<std::int64_t>(file.size)) + " bytes, more than a list line holds (" +
             Grouped(list_format::kLargestSize) + "): listed as OFFLINE";
    case HoldProblem::DateOutOfRange:
      return "is dated " + IsoDate(file.changed) + ", outside 1980-2079: listed as " +
             (file.changed.year < 1980 ? "01/01/80" : "12/31/79");
    case HoldProblem::NotOnDisk:
      return "is named in " + PrintableText(descriptionName) + " but is not on disk: listed as OFFLINE with the date of " +
             PrintableText(descriptionName);
    case HoldProblem::LinkTargetMissing:
      return "is a link to " + QuotedPrintable(file.missingTarget) + ", which is missing: listed as OFFLINE";
    case HoldProblem::DescriptionCut:
      // The layout keeps only the number of rows dropped, so the full count is put together again:
      // 21 listed and 29 dropped make 50.
      return "has a description of " + Grouped(static_cast<std::int64_t>(kArchiveContinuationLimit + 1 + laidOut.rowsCut)) +
             " lines in its archive: the first " + Grouped(kArchiveContinuationLimit + 1) + " are listed";
  }
  return {};
}

// The warnings of a run by what they are about: the file problems, area names cut, names
// listed twice, archives not read (said once a run).
constexpr std::size_t kNameCutWarnings = kHoldProblems;
// HoldProblem's values are 0 to 6, so the further kinds get 7, 8 and 9 and kWarningKinds is 10.
// PrintSummary's name table follows the same order.
constexpr std::size_t kListedTwiceWarnings = kHoldProblems + 1;
constexpr std::size_t kArchivesUnreadableWarnings = kHoldProblems + 2;
constexpr std::size_t kWarningKinds = kHoldProblems + 3;
using WarningCounts = std::array<std::int64_t, kWarningKinds>;

// The warning that follows an area's first few of a kind: the count of the others.
std::string MoreText(std::size_t kind, std::int64_t n, std::string_view descriptionName) {
  // Cut area names and unreadable archives have no case: they are warned about without
  // FileWarning, so their count in areaWarnings_ stays 0 and CountedWarnings does not ask for
  // them.
  switch (kind) {
    case static_cast<std::size_t>(HoldProblem::NameNotEightThree):
      return CountOf(n, "more name", "more names") + " not 8.3: left out of the list";
    case static_cast<std::size_t>(HoldProblem::EmptyFile):
      return CountOf(n, "more file", "more files") + " of 0 bytes: listed as OFFLINE";
    case static_cast<std::size_t>(HoldProblem::TooLarge):
      return CountOf(n, "more file", "more files") + " too large: listed as OFFLINE";
    case static_cast<std::size_t>(HoldProblem::DateOutOfRange):
      return CountOf(n, "more file", "more files") + " dated outside 1980-2079";
    case static_cast<std::size_t>(HoldProblem::NotOnDisk):
      return CountOf(n, "more file", "more files") + " named in " + PrintableText(descriptionName) +
             " but not on disk: listed as OFFLINE";
    case static_cast<std::size_t>(HoldProblem::LinkTargetMissing):
      return CountOf(n, "more link", "more links") + " whose target is missing: listed as OFFLINE";
    case static_cast<std::size_t>(HoldProblem::DescriptionCut):
      return CountOf(n, "more archive description", "more archive descriptions") + " cut";
    case kListedTwiceWarnings: return CountOf(n, "more name", "more names") + " listed already: left out of the list";
  }
  return {};
}

struct Totals {
  std::int64_t files = 0;
  std::int64_t offline = 0;
  std::int64_t bytes = 0;
};

// The totals, the listed names and the line number are not reset, so an object serves for one call
// of Run. It holds the request and the streams by reference, and they must outlive it.
class MakeListRun {
 public:
  MakeListRun(const MakeListRequest& request, std::ostream& out, std::ostream& err)
      : request_(request), out_(out), err_(err) {}

  bool Run();

 private:
  bool LoadAreas(AreasFile& areas);
  bool FindAreas(const AreasFile& areas, std::vector<AreaPlace>& places);
  bool ReadHeadings(std::string& heading1, std::string& heading2);
  bool WriteArea(const AreaEntry& entry, const AreaPlace& place, std::size_t number, std::size_t count);
  bool WriteFile(const AreaEntry& entry, const AreaFile& file, Totals& totals);
  bool ListedAlready(const AreaEntry& entry, const AreaFile& file);
  void FileWarning(const AreaEntry& entry, std::size_t kind, const std::string& text);
  void CountedWarnings(const AreaEntry& entry);
  bool Write(const ListLine& line);
  bool RefusedTarget(const std::string& path, std::string_view what);
  bool Stopped();
  void Error(std::string_view text);
  void Warning(const AreaEntry& entry, std::string_view text);
  void Progress(const std::string& text);
  void ClearProgress();
  void PrintSummary();

  const MakeListRequest& request_;
  std::ostream& out_;
  std::ostream& err_;
  std::string areasPath_;  // as found on disk
  std::string listPath_;   // as found on disk in any case; as given when new
  OutputFile file_;
  // Its size is the number of the area being written, since WriteArea adds the subject before the
  // files.
  std::vector<std::string> subjects_;  // the areas written so far, by number from 1
  std::unordered_map<std::string, std::size_t> listedNames_;  // folded name -> its area
  std::string descriptionName_;  // the description file of the area being written
  WarningCounts areaWarnings_{};  // of the area being written
  std::int64_t lineNumber_ = 0;
  Totals totals_;
  std::size_t areaCount_ = 0;
  WarningCounts warnings_{};
  std::size_t progressLength_ = 0;
};

void MakeListRun::Error(std::string_view text) {
  ClearProgress();
  err_ << kProgram << text << '\n';
}

void MakeListRun::Warning(const AreaEntry& entry, std::string_view text) {
  ClearProgress();
  err_ << kProgram << PrintableText(request_.areasFile) << ':' << entry.lineNumber << ": warning: area "
       << QuotedCp437(entry.subject) << ": " << text << '\n';
}

void MakeListRun::Progress(const std::string& text) {
  if (!request_.showProgress) return;
  out_ << '\r' << text;
  // A shorter text leaves the tail of the old one standing, so blanks go over it: after 30
  // characters, a text of 24 adds 6. The text is then written again to put the cursor at its end.
  if (progressLength_ > text.size()) out_ << Blanks(progressLength_ - text.size()) << '\r' << text;
  out_.flush();
  progressLength_ = text.size();
}

void MakeListRun::ClearProgress() {
  if (progressLength_ == 0) return;
  out_ << '\r' << Blanks(progressLength_) << '\r';
  progressLength_ = 0;
}

bool MakeListRun::Stopped() {
  // Without a stopRequested to call, the run cannot be stopped.
  if (!request_.stopRequested || !request_.stopRequested()) return false;
  Error("stopped: " + PrintableText(request_.listFile) + " was not written");
  return true;
}

bool MakeListRun::LoadAreas(AreasFile& areas) {
  const std::string name = PrintableText(request_.areasFile);
  areasPath_ = request_.areasFile;
  Expected<std::string> bytes = ReadFileBytes(areasPath_);
  // Any other failure, such as a missing permission, keeps its own reason and starts no search.
  // FoundAnyCase gives back the same name when nothing matches; the first error then stands and
  // the read is not repeated.
  if (!bytes && bytes.Error().systemErrno == ENOENT) {  // the name may be written in another case
    const std::string found = FoundAnyCase(request_.areasFile);
    if (found != request_.areasFile) {
      areasPath_ = found;
      bytes = ReadFileBytes(areasPath_);
    }
  }
  if (!bytes) {
    Error(name + ": " + bytes.Error().Reason());
    return false;
  }
  areas = ParseAreasFile(*bytes);
  for (const AreaLineError& lineError : areas.errors)
    Error(name + ":" + std::to_string(lineError.lineNumber) + ": " + PrintableText(lineError.message));
  if (areas.errors.empty() && areas.areas.empty()) Error(name + ": no file areas in it");
  return areas.errors.empty() && !areas.areas.empty();
}

bool MakeListRun::FindAreas(const AreasFile& areas, std::vector<AreaPlace>& places) {
  const std::string base = DirectoryOf(areasPath_);
  bool ok = true;
  for (const AreaEntry& entry : areas.areas) {
    AreaPlaceResult found = FindArea(entry, base);
    if (!found.error.empty()) {
      Error(PrintableText(request_.areasFile) + ":" + std::to_string(entry.lineNumber) + ": " + PrintableText(found.error));
      ok = false;
    }
    // Pushed even after an error, so that places[i] stays the place of areas.areas[i]; the loop
    // goes on to report the other areas that fail.
    places.push_back(std::move(found.place));
  }
  return ok;
}

bool MakeListRun::RefusedTarget(const std::string& path, std::string_view what) {
  // An empty path means that no file is named, so there is nothing to compare. SameFile is asked
  // rather than the names compared, since two paths can lead to the same file.
  if (path.empty() || !SameFile(listPath_, path)) return false;
  Error(PrintableText(request_.listFile) + ": not written: that is " + std::string(what));
  return true;
}

bool MakeListRun::ReadHeadings(std::string& heading1, std::string& heading2) {
  heading1 = kNeutralHeading;
  heading2.clear();
  const Expected<std::string> path = ResolveFileName(kConfigurationName);
  // No configuration is no error: the neutral heading and an empty second one stay. One that is
  // found but cannot be read ends the run.
  if (!path) return true;
  const Expected<std::string> bytes = ReadFileBytes(*path, kConfigurationByteLimit);
  if (!bytes) {
    Error(PrintableText(*path) + ": " + bytes.Error().Reason());
    return false;
  }
  Settings settings = ParseConfiguration(*bytes).settings;
  heading1 = std::move(settings.headerLine1);
  heading2 = std::move(settings.headerLine2);
  return true;
}

bool MakeListRun::Write(const ListLine& line) {
  // Counted before the check, so the message below gives the number of the failing line, from 1.
  ++lineNumber_;
  if (!ReadsBackAs(line.text, line.kind)) {
    Error("internal error: line " + Grouped(lineNumber_) + " of the list would not read back as a " +
          std::string(KindName(line.kind)) + ": " + QuotedCp437(line.text) + "; " +
          PrintableText(request_.listFile) + " was not written");
    return false;
  }
  file_.WriteLine(line.text);
  return true;
}

void MakeListRun::FileWarning(const AreaEntry& entry, std::size_t kind, const std::string& text) {
  // Each warning counts for the summary, but only the first five of a kind in an area are printed
  // by name. With 8 files missing, five are named, CountedWarnings adds a line for 3 more, and the
  // summary counts 8.
  ++warnings_[kind];
  if (++areaWarnings_[kind] <= static_cast<std::int64_t>(kWarningsByName)) Warning(entry, text);
}

// The warnings of the area past its first few of a kind, as one count each.
void MakeListRun::CountedWarnings(const AreaEntry& entry) {
  // Has to run while descriptionName_ is still that of this area. The reset at the end lets the
  // next area name its own first five.
  for (std::size_t kind = 0; kind < kWarningKinds; ++kind)
    if (areaWarnings_[kind] > static_cast<std::int64_t>(kWarningsByName))
      Warning(entry, MoreText(kind, areaWarnings_[kind] - static_cast<std::int64_t>(kWarningsByName), descriptionName_));
  areaWarnings_ = {};
}

// A name the list holds already (in any case, as the list's reader compares names) would be
// counted twice and found once: the file is left out.
bool MakeListRun::ListedAlready(const AreaEntry& entry, const AreaFile& file) {
  // emplace leaves an existing entry untouched, so the map keeps the area that listed the name
  // first. The value is the current area's number: in area 3, a hit with 3 means earlier in this
  // area, and a hit with 1 is subjects_[0].
  const auto [first, added] = listedNames_.emplace(FoldedName(file.name), subjects_.size());
  if (added) return false;
  const std::string where = first->second == subjects_.size()
                                ? std::string("earlier in this area")
                                : "in area " + QuotedCp437(subjects_[first->second - 1]);
  FileWarning(entry, kListedTwiceWarnings, QuotedPrintable(file.name) + " is listed already, " + where + ": left out of the list");
  return true;
}

bool MakeListRun::WriteFile(const AreaEntry& entry, const AreaFile& file, Totals& totals) {
  const LaidOutFile laidOut = LayOutFile(file);
  // Only a file with lines enters the map: a name that is not 8.3 takes no place there. A
  // duplicate returns true, so the run goes on, and its other problems are not warned about since
  // it is not listed.
  if (!laidOut.lines.empty() && ListedAlready(entry, file)) return true;
  for (const HoldProblem problem : laidOut.problems)
    FileWarning(entry, static_cast<std::size_t>(problem),
                QuotedPrintable(file.name) + " " + ProblemText(problem, file, laidOut, descriptionName_));
  for (const ListLine& line : laidOut.lines)
    if (!Write(line)) return false;
  if (laidOut.lines.empty()) return true;
  ++totals.files;
  // A file that is too large has a size on disk, but its line says OFFLINE, so its bytes stay out
  // of the total.
  if (laidOut.online)
    totals.bytes += static_cast<std::int64_t>(file.size);
  else
    ++totals.offline;
  return true;
}

bool MakeListRun::WriteArea(const AreaEntry& entry, const AreaPlace& place, std::size_t number, std::size_t count) {
  const std::string name = Cp437ToUtf8(entry.subject);
  Progress("Reading area " + Grouped(static_cast<std::int64_t>(number)) + " of " +
           Grouped(static_cast<std::int64_t>(count)) + ": " + name);
  const AreaRead read = ReadArea(place);
  const std::string where = PrintableText(request_.areasFile) + ":" + std::to_string(entry.lineNumber);
  if (!read.error.empty()) {
    Error(where + ": " + PrintableText(read.error));
    return false;
  }
  // The cause is the library and not the area, so once a run is enough; the run-wide counter
  // serves as the flag.
  if (!read.archivesUnreadable.empty() && warnings_[kArchivesUnreadableWarnings] == 0) {
    Error("warning: descriptions inside archives are not read: " + PrintableText(read.archivesUnreadable));
    ++warnings_[kArchivesUnreadableWarnings];
  }
  // Run has checked the description files that the areas file names. The default one is known only
  // after ReadArea, so it is checked here, before any line of the area is written.
  if (RefusedTarget(read.descriptionPath, "the description file of the area at " + where)) return false;
  // Both are set before the first file is written: ProblemText quotes the description file, and
  // ListedAlready takes the size of subjects_ as this area's number.
  descriptionName_ = BaseName(read.descriptionPath);
  subjects_.push_back(entry.subject);
  bool cut = false;
  const ListLine header = SubjectHeaderLine(entry.subject, cut);
  if (cut) {
    // Given directly and not through FileWarning: an area has one name, so there is no run of
    // warnings to shorten.
    Warning(entry, "the name is longer than " + std::to_string(list_format::kLongestHeader) + " characters: cut to " +
                      QuotedCp437(header.text));
    ++warnings_[kNameCutWarnings];
  }
  if (!Write(header)) return false;
  Totals area;
  for (std::size_t i = 0; i < read.files.size(); ++i) {
    if (Stopped() || !WriteFile(entry, read.files[i], area)) return false;
    if ((i + 1) % kProgressEvery == 0)
      Progress("Reading area " + Grouped(static_cast<std::int64_t>(number)) + " of " +
               Grouped(static_cast<std::int64_t>(count)) + ": " + name + ": " + Grouped(static_cast<std::int64_t>(i + 1)) +
               " files");
  }
  if (!Write({"", ListLineKind::Blank})) return false;
  CountedWarnings(entry);
  ClearProgress();
  // The header is brought to its width while it is still code page 437, where a character is one
  // byte. In UTF-8 an accented letter takes more, and the columns after it would shift.
  out_ << Cp437ToUtf8(FixedWidth(header.text, list_format::kLongestHeader)) << FormatInteger(area.files, "######,")
       << (area.files == 1 ? " file " : " files") << FormatInteger(area.offline, "#####,") << " offline"
       << FormatInteger(area.bytes, "#############,") << (area.bytes == 1 ? " byte" : " bytes") << '\n';
  totals_.files += area.files;
  totals_.offline += area.offline;
  totals_.bytes += area.bytes;
  return true;
}

void MakeListRun::PrintSummary() {
  // Matched by position with the warning kinds: the seven HoldProblem values in order, then area
  // names cut, names listed twice and archives not read. A new kind needs its row at the same
  // place.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, kWarningKinds> kWarningNames = {{
      {"name not 8.3", "names not 8.3"},
      {"empty file", "empty files"},
      {"file too large", "files too large"},
      {"date out of range", "dates out of range"},
      {"file not on disk", "files not on disk"},
      {"link target missing", "link targets missing"},
      {"archive description cut", "archive descriptions cut"},
      {"area name cut", "area names cut"},
      {"name listed twice", "names listed twice"},
      {"archive library not loaded", "archive library not loaded"},
  }};
  std::int64_t all = 0;
  std::string kinds;
  for (std::size_t i = 0; i < warnings_.size(); ++i) {
    if (warnings_[i] == 0) continue;
    all += warnings_[i];
    kinds += (kinds.empty() ? ": " : ", ") + CountOf(warnings_[i], kWarningNames[i].first, kWarningNames[i].second);
  }
  out_ << PrintableText(listPath_) << ": " << CountOf(static_cast<std::int64_t>(areaCount_), "area", "areas")
       << ", " << CountOf(totals_.files, "file", "files") << " (" << Grouped(totals_.offline) << " offline), "
       << CountOf(totals_.bytes, "byte", "bytes") << ", " << CountOf(all, "warning", "warnings") << kinds << '\n';
}

bool MakeListRun::Run() {
  // Has to come first, since RefusedTarget compares its paths with listPath_.
  listPath_ = FoundAnyCase(request_.listFile);
  AreasFile areas;
  std::vector<AreaPlace> places;
  if (!LoadAreas(areas) || !FindAreas(areas, places)) return false;
  if (RefusedTarget(areasPath_, "the areas file")) return false;
  // An area that uses the default description file has an empty path here and passes; WriteArea
  // checks it later.
  for (std::size_t i = 0; i < places.size(); ++i)
    if (RefusedTarget(places[i].descriptionPath, "the description file of the area at " +
                                                     PrintableText(request_.areasFile) + ":" +
                                                     std::to_string(areas.areas[i].lineNumber)))
      return false;
  std::string heading1, heading2;
  if (!ReadHeadings(heading1, heading2)) return false;
  // What can be refused without reading an area has been refused by now, so such a run ends before
  // the output is opened.
  RemoveStaleTemporariesBeside(listPath_);
  if (Expected<> opened = file_.Open(listPath_); !opened) {
    Error(PrintableText(listPath_) + ": cannot be written (" + opened.Error().Reason() + ")");
    return false;
  }
  for (const ListLine& line : HeadLines(heading1, heading2))
    if (!Write(line)) return false;
  areaCount_ = areas.areas.size();
  for (std::size_t i = 0; i < areas.areas.size(); ++i)
    if (!WriteArea(areas.areas[i], places[i], i + 1, areas.areas.size())) return false;
  if (!Write(TotalsLine(totals_.files, totals_.bytes))) return false;
  // Each failure above returns without reaching the commit, and the summary is printed only once
  // the commit has succeeded.
  if (Expected<> done = file_.Commit(); !done) {
    Error(PrintableText(listPath_) + ": cannot be written (" + done.Error().Reason() + ")");
    return false;
  }
  PrintSummary();
  return true;
}

}  // namespace

int RunMakeList(const MakeListRequest& request, std::ostream& out, std::ostream& err) {
  MakeListRun run(request, out, err);
  // Any failure gives 1; warnings alone leave the result at 0.
  return run.Run() ? 0 : 1;
}

}  // namespace catalox

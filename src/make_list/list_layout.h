// The lines of a made master list in the exact layout that the reader classifies: the eight
// head lines, a subject header per area, a file line per file with its description wrapped
// onto continuation lines, an empty line closing each area, and the totals line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/list_format.h"
#include "make_list/area_file.h"

namespace catalox {

inline constexpr std::string_view kNoDescription = "(no description)";
inline constexpr std::string_view kListTitle = "Complete List of Downloadable Files";
// The first heading without a KRB11.CNF.
inline constexpr std::string_view kNeutralHeading = "Master File List";
// Descriptions take columns 33 to 78.
inline constexpr std::size_t kDescriptionWidth = 78 - list_format::kDescriptionColumn + 1;
// The most continuation lines that an archive's own description gives its file: it comes
// with an upload, and a caller's FILE_ID.DIZ may run to thousands of lines.
inline constexpr std::size_t kArchiveContinuationLimit = 20;

// What a line of the list is written as, and so must read back as.
enum class ListLineKind { Head, SubjectHeader, OnlineFile, OfflineFile, Continuation, Blank, Totals };

struct ListLine {
  std::string text;
  ListLineKind kind;
};

// True when ClassifyLine reads the line as its kind: a head line as none of a subject header,
// a file line and a totals line; the others as their own class.
bool ReadsBackAs(std::string_view line, ListLineKind kind);

// The eight head lines: the two headings centred, an empty line, a rule, an empty line, the
// list's title, a rule and an empty line. A heading that would read as a subject header, a
// file line or a totals line, or that the list check would take for a file line out of its
// columns, is moved right by twelve blanks (and padded to 34 characters), which makes it
// read as a continuation line.
std::vector<ListLine> HeadLines(std::string_view heading1, std::string_view heading2);

// What a list line cannot hold, and what the layout does instead.
enum class HoldProblem {
  NameNotEightThree,  // the file is left out
  EmptyFile,          // 0 bytes would not read as a file: listed as OFFLINE
  TooLarge,           // more than nine digits: listed as OFFLINE
  DateOutOfRange,     // two-digit years hold 1980-2079: the nearest date of that range
  NotOnDisk,          // named by the description file, missing on disk: listed as OFFLINE
  LinkTargetMissing,  // a symbolic link whose target is missing: listed as OFFLINE
  DescriptionCut,     // an archive's description past its continuation lines: cut
};
inline constexpr std::size_t kHoldProblems = 7;

// A name of one to eight characters, a dot and one to three, all printable ASCII other than
// blanks and dots: the name a file line's columns 1-12 hold.
bool IsEightThreeName(std::string_view name);

// A subject name as its header: control codes as blanks, cut at 33 characters (`cut` tells),
// and a name of one character followed by a blank, since a line of one character is no header.
ListLine SubjectHeaderLine(std::string_view subject, bool& cut);

struct LaidOutFile {
  std::vector<ListLine> lines;  // none when the file is left out
  std::vector<HoldProblem> problems;
  bool online = false;
  std::size_t rowsCut = 0;  // description rows left out (DescriptionCut)
};

// The file line and continuation lines of a file: the name in columns 1-12, the size right
// aligned to column 21 (or OFFLINE in 15-21 for a file that is missing, empty or too large),
// the date as MM/DD/YY in 24-31, and the description from column 33 wrapped at column 78 at
// word boundaries; "(no description)" when it has none. The lines of a description file are
// joined into one text first; those of an archive's description are wrapped each on its own,
// up to kArchiveContinuationLimit continuation lines. Control codes are written as blanks.
LaidOutFile LayOutFile(const AreaFile& file);

// "N Files, B Bytes In Database", the count right aligned in columns 1-7.
ListLine TotalsLine(std::int64_t files, std::int64_t bytes);

// A text cut into rows of at most `width` characters at blanks (a word longer than a row is
// cut), blanks at the ends of each row removed; none for a text of blanks.
std::vector<std::string> WrapText(std::string_view text, std::size_t width);

}  // namespace catalox

// A finding of the list check: a line that the reader does not read the way it looks, with
// every problem the line has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace catalox {

// What a finding is about, most telling first: a finding with several problems is counted
// as its first. Findings with the same problems fold into one note in the report.
enum class FindingKind {
  HeadHeader,           // a subject header among the first eight lines
  HeadFile,             // a file line among the first eight lines
  LooseFile,            // a file line before the first subject header
  ShortTotals,          // a totals line too short to be one, read as a subject header
  WhitespaceAfterFile,  // blanks, tabs or form feeds where an empty line would close the subject
  WhitespaceHeader,     // blanks, tabs or form feeds read as a subject header
  Banner,               // a line too long for a header standing where one would
  HeaderAfterFile,      // a subject header with no empty line before it
  HeaderAfterHeader,    // a subject header directly after another one
  Unclosed,             // a subject whose last file lines no empty line follows
  ShortLine,            // a file line too short to be one
  NameDot,              // a file name without its "." in columns 1-9
  DateSeparator,        // a date written with "-" or "."
  DateColumns,          // a date in other columns
  DateForm,             // a date written with the month's name
  FieldOrder,           // the size after the date
  OfflineWord,          // "offline" not in capitals, or spelt otherwise
  OfflineColumns,       // "OFFLINE" in other columns
  SizeMisplaced,        // a size outside columns 13-21
  SizeZero,             // a size of 0
  SizeSeparator,        // a size with thousands separators
  SizeCut,              // a size that runs past column 21
  SizeForm,             // a size that is not plain digits
  DateLong,             // a date that runs past column 31
  InvalidDate,          // a date the reader rejects
  FutureDate,           // a date later than tomorrow
  Duplicate,            // a file name met before
  ExtraTotals,          // a second totals line
  TextAfterTotals,      // text after the first totals line
  NoTotals,             // no totals line at all
  CtrlZBeforeEnd,       // a Ctrl-Z that ends the reading before the end of the list
  NoSubjects,           // neither a subject header nor a file line
};

inline std::uint64_t KindBit(FindingKind kind) { return std::uint64_t{1} << static_cast<int>(kind); }

struct Finding {
  FindingKind kind;  // the first of its problems
  std::string text;
  std::uint64_t kinds = 0;  // every problem it holds (KindBit); 0 for `kind` alone

  std::uint64_t Key() const { return kinds | KindBit(kind); }
};

// The problems of a key in a few words, for the note that folds findings of that key:
// "date written with "-" or ".", size in other columns".
std::string FindingLabel(std::uint64_t kinds);

// The groups the summary line counts findings in.
enum class FindingGroup {
  Layout,  // lines that the list's own layout accounts for
  NotCounted,
  Sizes,
  Dates,
  Unclosed,
  Headers,
  Head,
  Outside,
  Names,
  Totals,
  CutShort,
  Unusable,
};
inline constexpr int kFindingGroups = 12;

FindingGroup GroupOf(FindingKind kind);
// "1 line not counted as a file", "12 subjects not closed".
std::string GroupCount(FindingGroup group, std::int64_t count);

}  // namespace catalox

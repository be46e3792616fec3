// A finding of the list check: a line that the reader does not read the way it looks.
#pragma once

#include <string>

namespace catalox {

// What a finding is about. A run of findings of one kind is shortened in the report.
enum class FindingKind {
  HeadHeader,           // a subject header among the first eight lines
  HeadFile,             // a file line among the first eight lines
  LooseFile,            // a file line before the first subject header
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
  DateLong,             // a date that runs past column 31
  OfflineWord,          // "offline" not in capitals, or spelt otherwise
  OfflineColumns,       // "OFFLINE" in other columns
  SizeMisplaced,        // a size outside columns 13-21
  SizeZero,             // a size of 0
  SizeSeparator,        // a size with thousands separators
  SizeCut,              // a size that runs past column 21
  SizeForm,             // a size that is not plain digits
  InvalidDate,          // a date the reader rejects
  FutureDate,           // a date later than tomorrow
  Duplicate,            // a file name met before
  ExtraTotals,          // a second totals line
  TextAfterTotals,      // text after the first totals line
  NoTotals,             // no totals line at all
  CtrlZBeforeEnd,       // a Ctrl-Z that ends the reading before the end of the list
  NoSubjects,           // neither a subject header nor a file line
};

struct Finding {
  FindingKind kind;
  std::string text;
};

}  // namespace catalox

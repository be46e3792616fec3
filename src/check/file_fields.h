// A hand-kept file line read by its words instead of its columns: the name, the size or
// "OFFLINE", the date and the description wherever they stand and however they are written;
// how the line departs from the master list's layout; and the line laid out in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace catalox {

// A piece of a line: the columns it stands in (from 1) and its text.
struct LinePiece {
  std::size_t first = 0;
  std::size_t last = 0;
  std::string_view text;
};

struct SizeWord : LinePiece {
  bool offline = false;    // "OFFLINE" in any case, or "OFF-LINE"
  std::int64_t value = 0;  // the digits without their separators
  char separator = 0;      // ',', '.' or '\'' between groups of three digits; 0 for none
};

struct DateWord : LinePiece {
  int month = 0;
  int day = 0;
  int year = 0;              // as written: two digits or four
  char separator = '/';      // '/', '-' or '.'; a blank for a date with the month's name
  bool monthName = false;    // "10 Mar 91", "10-MAR-1991"
  bool missingZero = false;  // a month or day of one digit, or a blank for its leading zero
  bool fourDigitYear = false;
  // The column of its first separator (the reader needs the first "/" in column 26).
  std::size_t firstSeparator = 0;
};

struct FileFields {
  LinePiece name;
  SizeWord size;
  DateWord date;
  bool sizeAfterDate = false;     // name, date, size
  std::size_t descriptionAt = 0;  // index of the description's first character (the line's length: none)
};

// The fields of a line that starts, after any blanks, with a file name followed by a size
// (digits, grouped or not, or a word for OFFLINE) and a date (MM/DD/YY with "/", "-" or ".",
// a digit or blank for a leading zero, two or four digits of year; or DD Mon YY), or by the
// date and then the size. Nothing for any other line.
std::optional<FileFields> ReadFileFields(std::string_view line);

// How a file line departs from the master list's layout: one bit each.
enum LayoutTrait : std::uint32_t {
  kIndented = 1U << 0,    // blanks before the name
  kOtherOrder = 1U << 1,  // the size after the date
  kDateDashes = 1U << 2,
  kDateDots = 1U << 3,
  kDateMonthName = 1U << 4,
  kDateMissingZeros = 1U << 5,
  kDateLongYear = 1U << 6,
  kDateColumns = 1U << 7,  // the date's "/" elsewhere than column 26, the indent aside
  kSizeSeparators = 1U << 8,
  kSizeColumns = 1U << 9,       // the size not ending in column 21, the indent aside
  kOfflineSpelling = 1U << 10,  // "offline", "Offline", "OFF-LINE" ...
  kOfflineColumns = 1U << 11,   // OFFLINE not in columns 15-21, the indent aside
  kShortLine = 1U << 12,        // fewer than 35 characters
};
inline constexpr int kLayoutTraitCount = 13;

struct LineLayout {
  std::uint32_t traits = 0;
  std::size_t indent = 0;
};

LineLayout LayoutOf(std::string_view line, const FileFields& fields);

// The line in the master list's layout: the name in columns 1-12, the size right-aligned in
// 13-21 (or OFFLINE in 15-21), the date as MM/DD/YY in 24-31 and the description from column
// 33, the line at least 35 characters long; names and descriptions as written. Nothing when a
// field cannot stand there: a name of more than 12 characters or without its "." in its first
// nine, a size of 0 or of more than nine digits, a four-digit year that two digits do not
// give back (1980-2079).
std::optional<std::string> LaidOutLine(std::string_view line, const FileFields& fields);

}  // namespace catalox

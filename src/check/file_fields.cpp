#include "check/file_fields.h"

#include <array>

#include "listing/list_format.h"
#include "model/dates.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using list_format::kLargestSize;
using list_format::kNameWidth;
using list_format::kShortestFileLine;
using list_format::kSizeWidth;

constexpr std::size_t kLongestName = 64;
constexpr std::size_t kMostSizeDigits = 15;
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsGap(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool EndsWord(std::string_view line, std::size_t at) { return at >= line.size() || IsGap(line[at]); }

std::size_t SkipGaps(std::string_view line, std::size_t at) {
  while (at < line.size() && IsGap(line[at])) ++at;
  return at;
}

std::size_t WordEnd(std::string_view line, std::size_t at) {
  while (at < line.size() && !IsGap(line[at])) ++at;
  return at;
}

LinePiece PieceOf(std::string_view line, std::size_t begin, std::size_t end) {
  return {begin + 1, end, line.substr(begin, end - begin)};
}

// The characters other than letters and digits that DOS allows in names.
constexpr std::array<bool, 256> kNameMarks = [] {
  std::array<bool, 256> marks{};
  for (const char c : std::string_view("!#$%&'()-@^_`{}~.")) marks[static_cast<unsigned char>(c)] = true;
  return marks;
}();

bool NameMark(char c) { return kNameMarks[static_cast<unsigned char>(c)]; }

// A DOS file name: with a "." (one at most), or of at most eight characters without one;
// letters, digits and the other characters DOS allows in names.
bool NameLike(std::string_view word) {
  const std::size_t dot = word.find('.');
  if (word.size() > (dot == std::string_view::npos ? 8 : kLongestName)) return false;
  if (dot != word.rfind('.')) return false;
  bool alphanumeric = false;
  for (const char c : word) {
    const auto code = static_cast<unsigned char>(c);
    if (IsDigit(c) || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
      alphanumeric = true;
    } else if (!NameMark(c)) {
      return false;
    }
  }
  return alphanumeric;
}

// Plain digits, or a group of one to three digits followed by groups of three, each after
// the same separator: "7307", "7,307", "1.234.567", "1'234".
bool ReadDigits(std::string_view word, SizeWord& size) {
  std::size_t digits = 0;
  std::size_t group = 0;
  bool firstGroup = true;
  for (const char c : word) {
    if (IsDigit(c)) {
      if (++digits > kMostSizeDigits) return false;
      ++group;
      size.value = size.value * 10 + (c - '0');
      continue;
    }
    if (c != ',' && c != '.' && c != '\'') return false;
    if (size.separator != 0 && c != size.separator) return false;
    if (firstGroup ? group == 0 || group > 3 : group != 3) return false;
    size.separator = c;
    firstGroup = false;
    group = 0;
  }
  return group > 0 && (size.separator == 0 || group == 3);
}

bool ReadSize(std::string_view line, std::size_t at, SizeWord& size, std::size_t& end) {
  end = WordEnd(line, at);
  if (end == at) return false;
  static_cast<LinePiece&>(size) = PieceOf(line, at, end);
  if (EqualFold(size.text, "OFFLINE") || EqualFold(size.text, "OFF-LINE")) {
    size.offline = true;
    return true;
  }
  return ReadDigits(size.text, size);
}

// One or two digits from `at`; where `blankLead`, also a blank and one digit.
bool ReadDatePart(std::string_view line, std::size_t& at, int& value, bool& missingZero, bool blankLead) {
  std::size_t i = at;
  if (blankLead && i < line.size() && line[i] == ' ') ++i;
  std::size_t digits = 0;
  value = 0;
  while (i < line.size() && IsDigit(line[i]) && digits < 3) {
    value = value * 10 + (line[i++] - '0');
    ++digits;
  }
  const bool blank = i - digits > at;
  if (digits == 0 || digits > 2 || (blank && digits != 1)) return false;
  missingZero = missingZero || digits == 1;
  at = i;
  return true;
}

// Two or four digits of year from `at`, ending the date.
bool ReadYear(std::string_view line, std::size_t& at, DateWord& date) {
  std::size_t i = at;
  date.year = 0;
  while (i < line.size() && IsDigit(line[i]) && i - at < 5) date.year = date.year * 10 + (line[i++] - '0');
  const std::size_t digits = i - at;
  if ((digits != 2 && digits != 4) || !EndsWord(line, i)) return false;
  date.fourDigitYear = digits == 4;
  at = i;
  return true;
}

// MM/DD/YY with "/", "-" or "." (the same twice), a month or day of one digit, or a blank
// for the day's leading zero; the year of two or four digits.
bool ReadNumericDate(std::string_view line, std::size_t at, DateWord& date, std::size_t& end) {
  std::size_t i = at;
  if (!ReadDatePart(line, i, date.month, date.missingZero, false) || i >= line.size()) return false;
  const char separator = line[i];
  if (separator != '/' && separator != '-' && separator != '.') return false;
  date.separator = separator;
  date.firstSeparator = ++i;
  if (!ReadDatePart(line, i, date.day, date.missingZero, true)) return false;
  if (i >= line.size() || line[i] != separator) return false;
  ++i;
  if (!ReadYear(line, i, date)) return false;
  end = i;
  return true;
}

// The month's three letters in any case: its number, or 0.
int MonthNumber(std::string_view letters) {
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (EqualFold(letters, kMonths[m])) return static_cast<int>(m) + 1;
  return 0;
}

// After a date's day or month: a "-", or one or more blanks; false for anything else.
bool SkipNameSeparator(std::string_view line, std::size_t& at) {
  if (at < line.size() && line[at] == '-') {
    ++at;
    return true;
  }
  const std::size_t after = SkipGaps(line, at);
  if (after == at || after >= line.size() || line[at] == '\t') return false;
  at = after;
  return true;
}

// DD Mon YY, with blanks or "-" between the three: "10 Mar 91", "10-MAR-1991".
bool ReadNamedDate(std::string_view line, std::size_t at, DateWord& date, std::size_t& end) {
  std::size_t i = at;
  bool unused = false;
  if (!ReadDatePart(line, i, date.day, unused, false) || !SkipNameSeparator(line, i)) return false;
  if (i + 3 > line.size()) return false;
  date.month = MonthNumber(line.substr(i, 3));
  if (date.month == 0) return false;
  i += 3;
  if (!SkipNameSeparator(line, i) || !ReadYear(line, i, date)) return false;
  date.monthName = true;
  date.separator = ' ';
  end = i;
  return true;
}

bool ReadDate(std::string_view line, std::size_t at, DateWord& date, std::size_t& end) {
  DateWord numeric;
  if (ReadNumericDate(line, at, numeric, end)) {
    date = numeric;
  } else if (!ReadNamedDate(line, at, date, end)) {
    return false;
  }
  static_cast<LinePiece&>(date) = PieceOf(line, at, end);
  return true;
}

// The size and the date from `at` in the order given; where the description starts.
bool ReadSizeAndDate(std::string_view line, std::size_t at, FileFields& fields) {
  std::size_t end = 0;
  if (fields.sizeAfterDate) {
    if (!ReadDate(line, at, fields.date, end) || !ReadSize(line, SkipGaps(line, end), fields.size, end)) return false;
  } else if (!ReadSize(line, at, fields.size, end) || !ReadDate(line, SkipGaps(line, end), fields.date, end)) {
    return false;
  }
  fields.descriptionAt = SkipGaps(line, end);
  return true;
}

}  // namespace

std::optional<FileFields> ReadFileFields(std::string_view line) {
  const std::size_t start = SkipGaps(line, 0);
  std::size_t nameEnd = WordEnd(line, start);
  // A name of twelve characters runs into a size of nine digits in the master list's own
  // layout: the name ends with its column.
  if (start == 0 && nameEnd > kNameWidth &&
      line.substr(kNameWidth, nameEnd - kNameWidth).find_first_not_of("0123456789") == std::string_view::npos)
    nameEnd = kNameWidth;
  if (nameEnd == start) return std::nullopt;
  FileFields fields;
  fields.name = PieceOf(line, start, nameEnd);
  if (!NameLike(fields.name.text)) return std::nullopt;
  const std::size_t next = SkipGaps(line, nameEnd);
  if (ReadSizeAndDate(line, next, fields)) return fields;
  FileFields swapped;
  swapped.name = fields.name;
  swapped.sizeAfterDate = true;
  if (ReadSizeAndDate(line, next, swapped)) return swapped;
  return std::nullopt;
}

LineLayout LayoutOf(std::string_view line, const FileFields& fields) {
  LineLayout layout;
  layout.indent = fields.name.first - 1;
  std::uint32_t& t = layout.traits;
  if (layout.indent > 0) t |= kIndented;
  if (fields.sizeAfterDate) t |= kOtherOrder;
  const DateWord& date = fields.date;
  if (date.separator == '-') t |= kDateDashes;
  if (date.separator == '.') t |= kDateDots;
  if (date.monthName) t |= kDateMonthName;
  if (date.missingZero) t |= kDateMissingZeros;
  if (date.fourDigitYear) t |= kDateLongYear;
  const SizeWord& size = fields.size;
  if (size.separator != 0) t |= kSizeSeparators;
  if (size.offline && size.text != "OFFLINE") t |= kOfflineSpelling;
  if (line.size() < kShortestFileLine) t |= kShortLine;
  if (fields.sizeAfterDate) return layout;
  // Columns are compared once the indent is taken away: an indented list has every field
  // that much to the right.
  if (!date.monthName && date.firstSeparator != 26 + layout.indent) t |= kDateColumns;
  if (size.last != 21 + layout.indent) t |= size.offline ? kOfflineColumns : kSizeColumns;
  return layout;
}

std::optional<std::string> LaidOutLine(std::string_view line, const FileFields& fields) {
  const std::string_view name = fields.name.text;
  const std::size_t dot = name.find('.');
  if (name.size() > kNameWidth || dot == std::string_view::npos || dot > 8) return std::nullopt;
  std::string size = "  OFFLINE";
  if (!fields.size.offline) {
    if (fields.size.value < 1 || fields.size.value > kLargestSize) return std::nullopt;
    const std::string digits = std::to_string(fields.size.value);
    size = Blanks(kSizeWidth - digits.size()) + digits;
  }
  const DateWord& date = fields.date;
  int year = date.year;
  if (date.fourDigitYear) {
    if (year < 1980 || year > 2079) return std::nullopt;
    year %= 100;
  }
  std::string text = FixedWidth(name, kNameWidth) + size + "  " + ShortDate(DateTime{year, date.month, date.day}) + " ";
  text.append(line.substr(fields.descriptionAt));
  if (text.size() < kShortestFileLine) text.resize(kShortestFileLine, ' ');
  return text;
}

}  // namespace catalox

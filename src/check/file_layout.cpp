#include "check/file_layout.h"

#include <array>
#include <string>

#include "check/report_text.h"
#include "listing/line_class.h"
#include "model/dates.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

constexpr std::string_view kNotCounted = "line is not counted as a file: ";
constexpr std::size_t kMaxNameLength = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A word of a line and the columns it stands in (from 1).
struct Word {
  std::size_t first = 0;
  std::size_t last = 0;
  std::string_view text;
};

// The word that starts at index `at` (0-based) of the line.
Word WordAt(std::string_view line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return {at + 1, end, line.substr(at, end - at)};
}

// The first three words of a line, separated by blanks and tabs; how many there are.
std::size_t FirstWords(std::string_view line, std::array<Word, 3>& words) {
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < words.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    words[count] = WordAt(line, at);
    at = words[count++].last;
  }
  return count;
}

// A DOS file name: with a "." (one at most), or of at most eight characters without one;
// letters, digits and the other characters DOS allows in names.
bool NameLike(std::string_view word) {
  const std::size_t dot = word.find('.');
  if (word.size() > (dot == std::string_view::npos ? 8 : kMaxNameLength)) return false;
  if (dot != word.rfind('.')) return false;
  bool alphanumeric = false;
  for (const char c : word) {
    const auto code = static_cast<unsigned char>(c);
    if (IsDigit(c) || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
      alphanumeric = true;
    } else if (std::string_view("!#$%&'()-@^_`{}~.").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return alphanumeric;
}

// Digits, possibly grouped with "," "." or "'": "7307", "7,307".
bool SizeLike(std::string_view word) {
  if (word.empty() || !IsDigit(word.front()) || !IsDigit(word.back())) return false;
  return word.find_first_not_of("0123456789,.'") == std::string_view::npos;
}

bool AllDigits(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

bool OfflineLike(std::string_view word) { return EqualFold(word, "OFFLINE") || EqualFold(word, "OFF-LINE"); }

// Three groups of one to four digits with "/", "-" or "." between them: "5/10/85", "01-15-90".
bool DateLike(std::string_view word) {
  int separators = 0;
  int digits = 0;
  for (const char c : word) {
    if (IsDigit(c)) {
      if (++digits > 4) return false;
      continue;
    }
    if ((c != '/' && c != '-' && c != '.') || digits == 0 || ++separators > 2) return false;
    digits = 0;
  }
  return separators == 2 && digits > 0;
}

std::string ColumnsText(const Word& word) {
  return "columns " + std::to_string(word.first) + "-" + std::to_string(word.last);
}

// A hint for a line whose columns are out of place: the reader counts a tab as one column.
std::string TabHint(std::string_view line) {
  return line.find('\t') == std::string_view::npos ? "" : " (a tab counts as one column)";
}

Finding NotCounted(FindingKind kind, std::string text) { return {kind, std::string(kNotCounted) + text}; }

// Which of the reader's tests a name-size-date line fails, in the order the reader makes
// them: the "." of the name, the length, the date's "/", the size or "OFFLINE".
std::optional<Finding> FailedTest(std::string_view line, const Word& name, const Word& size, const Word& date) {
  if (Columns(line, 1, 9).find('.') == std::string_view::npos) {
    const std::size_t dot = name.text.find('.');
    if (dot == std::string_view::npos)
      return NotCounted(FindingKind::NameDot,
                        "name " + Quoted(name.text) + " has no \".\" (the reader needs one in columns 1-9)");
    return NotCounted(FindingKind::NameDot, "name " + Quoted(name.text) + " has its \".\" in column " +
                                                std::to_string(name.first + dot) +
                                                " (the reader needs it in columns 1-9)");
  }
  if (line.size() <= 34)
    return NotCounted(FindingKind::ShortLine, "it has " + std::to_string(line.size()) +
                                                  " characters (the reader needs at least 35)");
  if (line[25] != '/' || line[28] != '/') {
    const std::size_t other = date.text.find_first_of("-.");
    if (other != std::string_view::npos)
      return NotCounted(FindingKind::DateSeparator, "date " + Quoted(date.text) + " is written with \"" +
                                                        date.text[other] +
                                                        "\" (the reader needs \"/\" in columns 26 and 29)");
    return NotCounted(FindingKind::DateColumns,
                      "date " + Quoted(date.text) + " stands in " + ColumnsText(date) +
                          " (the reader needs MM/DD/YY in columns 24-31, \"/\" in columns 26 and 29)" +
                          TabHint(line));
  }
  const std::string_view marks = Columns(line, 15, 21);
  if (EqualFold(marks, "OFFLINE"))
    return NotCounted(FindingKind::OfflineWord,
                      Quoted(marks) + " is not in capitals (the reader needs \"OFFLINE\" in columns 15-21)");
  if (size.text == "OFFLINE")
    return NotCounted(FindingKind::OfflineColumns, "\"OFFLINE\" stands in " + ColumnsText(size) +
                                                       " (the reader needs it in columns 15-21)" + TabHint(line));
  if (OfflineLike(size.text))
    return NotCounted(FindingKind::OfflineWord, Quoted(size.text) +
                                                    " is not \"OFFLINE\" (the reader needs \"OFFLINE\", in "
                                                    "capitals, in columns 15-21)");
  if (size.first < 13 || size.last > 21)
    return NotCounted(FindingKind::SizeMisplaced, "size " + Quoted(size.text) + " stands in " +
                                                      ColumnsText(size) +
                                                      " (the reader needs it in columns 13-21)" + TabHint(line));
  if (size.text.find_first_not_of("0,.'") == std::string_view::npos)
    return NotCounted(FindingKind::SizeZero, "size " + Quoted(size.text) +
                                                 " is 0 (the reader needs a size above 0, or \"OFFLINE\" in "
                                                 "columns 15-21)");
  return std::nullopt;
}

}  // namespace

std::optional<Finding> MissedFileLayout(std::string_view line, LineClass lineClass) {
  if (lineClass != LineClass::OtherLine && lineClass != LineClass::SubjectHeader) return std::nullopt;
  std::array<Word, 3> words;
  if (FirstWords(line, words) < 3) return std::nullopt;
  const Word& name = words[0];
  const Word& size = words[1];
  const Word& date = words[2];
  if (!NameLike(name.text) || !(SizeLike(size.text) || OfflineLike(size.text)) || !DateLike(date.text))
    return std::nullopt;
  if (lineClass == LineClass::SubjectHeader)
    return Finding{FindingKind::ShortLine, "file line of " + std::to_string(line.size()) +
                                               " characters is read as a subject header (a file line has "
                                               "at least 35)"};
  return FailedTest(line, name, size, date);
}

std::optional<Finding> MisreadSize(std::string_view line) {
  const std::size_t offset = Columns(line, 13, 21).find_first_not_of(" \t");
  if (offset == std::string_view::npos) return std::nullopt;
  const Word size = WordAt(line, 12 + offset);
  const std::string counted = CountOf(FileLineSize(line), "byte", "bytes");
  if (SizeLike(size.text) && !AllDigits(size.text))
    return Finding{FindingKind::SizeSeparator, "size " + Quoted(size.text) +
                                                   " is written with a thousands separator: the reader counts " +
                                                   counted};
  if (!AllDigits(size.text))
    return Finding{FindingKind::SizeForm,
                   "size " + Quoted(size.text) + " is not a number of bytes: the reader counts " + counted};
  if (size.last > 21)
    return Finding{FindingKind::SizeCut, "size " + Quoted(size.text) +
                                             " runs past column 21: the reader reads columns 13-21 and counts " +
                                             counted};
  return std::nullopt;
}

std::optional<Finding> UploadDateFault(std::string_view line, std::int32_t todayDay) {
  const std::string_view date = Columns(line, 24, 31);
  if (line.size() > 31 && IsDigit(line[31])) {
    const std::string_view written = line.substr(23, WordAt(line, 31).last - 23);
    return Finding{FindingKind::DateLong,
                   "date " + Quoted(written) + " runs past column 31: the reader reads only " + Quoted(date)};
  }
  const std::int32_t day = FileLineDay(line);
  if (day == kInvalidDay)
    return Finding{FindingKind::InvalidDate,
                   "date " + Quoted(date) + " is not a valid date: the file is counted but is never a recent upload"};
  if (day > todayDay + 1)
    return Finding{FindingKind::FutureDate,
                   "date " + Quoted(date) + " is later than tomorrow: the file is counted but is not a recent upload"};
  return std::nullopt;
}

}  // namespace catalox

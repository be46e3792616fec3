#include "listing/line_class.h"

#include <optional>

#include "support/dates.h"
#include "support/number_format.h"

namespace catalox {
namespace {

constexpr std::string_view kTotalsEnd = " Bytes In Database";
constexpr std::string_view kFilesWord = "Files,";

bool IsFileLine(LineClass c) { return c == LineClass::OnlineFile || c == LineClass::OfflineFile; }

// A name with its dot in columns 1-9, a line of 35 characters or more, and the date's two
// slashes in columns 26 and 29.
bool FileShaped(std::string_view line) {
  if (line.size() <= 34 || line[25] != '/' || line[28] != '/') return false;
  for (std::size_t at = 0; at < 9; ++at)
    if (line[at] == '.') return true;
  return false;
}

}  // namespace

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first < 1 || first > line.size() || last < first) return {};
  return line.substr(first - 1, last - first + 1);
}

LineClass ClassifyLine(std::string_view line) {
  if (FileShaped(line)) {
    const std::string_view size = Columns(line, 13, 21);
    const std::optional<std::int64_t> whole = PlainWholeNumber(size);
    if (whole ? *whole > 0 : NumberReadFrom(size) > 0) return LineClass::OnlineFile;
    if (Columns(line, 15, 21) == "OFFLINE") return LineClass::OfflineFile;
  }
  if (line.empty()) return LineClass::BlankLine;
  if (line.size() >= 2 && line.size() <= 33) return LineClass::SubjectHeader;
  if (Columns(line, 1, 12) == "            ") return LineClass::ContinuationLine;
  if (Columns(line, 1, 14).find(kFilesWord) != std::string_view::npos && line.ends_with(kTotalsEnd))
    return LineClass::TotalsLine;
  return LineClass::OtherLine;
}

std::int64_t FileLineSize(std::string_view line) {
  const std::string_view size = Columns(line, 13, 21);
  if (const std::optional<std::int64_t> whole = PlainWholeNumber(size)) return *whole;
  return RoundHalfEven(NumberReadFrom(size));
}

std::int32_t FileLineDay(std::string_view line) { return DateToDayNumber(Columns(line, 24, 31)); }

std::int64_t TotalsLineBytes(std::string_view line) {
  const std::size_t at = line.find(kFilesWord);
  if (at == std::string_view::npos) return 0;
  return RoundHalfEven(NumberReadFrom(line.substr(at + kFilesWord.size())));
}

LineClass PreviousClassAfter(LineClass previous, LineClass current) {
  if (current == LineClass::ContinuationLine && IsFileLine(previous)) return previous;
  return current;
}

}  // namespace catalox

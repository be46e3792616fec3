/*
 * Lays out the lines of the list in fixed columns and tells whether a line is classified as the
 * kind it was written as. LayOutFile is the main path: it refuses a name that does not fit, then
 * takes the size, date and description columns from SizeColumns, ListDate and DescriptionRows and
 * builds the file line and its continuations. What a line cannot hold is replaced or cut, and
 * recorded in the one LaidOutFile that these steps share, so that the caller can warn.
 */
#include "make_list/list_layout.h"

#include <algorithm>

#include "check/file_layout.h"
#include "listing/line_class.h"
#include "listing/list_format.h"
#include "model/dates.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using list_format::kDescriptionColumn;
using list_format::kLongestHeader;
using list_format::kNameWidth;
using list_format::kShortestFileLine;
using list_format::kShortestLongLine;
using list_format::kSizeWidth;
// A two-digit year from 80 to 99 stands for 1980-1999 and one from 00 to 79 for 2000-2079, which
// gives these bounds.
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2079;

// Control codes (a Ctrl-Z would end the list for its reader) as blanks.
std::string PlainText(std::string_view text) {
  std::string plain(text);
  for (char& c : plain)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return plain;
}

std::string PaddedTo(std::string text, std::size_t length) {
  if (text.size() < length) text.append(length - text.size(), ' ');
  return text;
}

ListLine HeadText(std::string_view text) {
  const std::string plain = PlainText(text);
  if (TrimBlanks(plain).empty()) return {"", ListLineKind::Head};
  ListLine line{Centred(plain), ListLineKind::Head};
  // A heading that reads as a list line, or looks like a file line to the list check.
  if (!ReadsBackAs(line.text, ListLineKind::Head) || MissedFileLayout(line.text, ClassifyLine(line.text)))
    line.text = PaddedTo(Blanks(kNameWidth) + std::string(TrimBlanks(plain)), kShortestLongLine);
  return line;
}

// MM/DD/YY of a date, held to 1980-2079; false when it had to be moved there.
bool ListDate(const DateTime& when, std::string& text) {
  DateTime date = when;
  // 1975 becomes 01/01/80 and 2090 becomes 12/31/79; the changed year is what makes the result
  // false.
  if (date.year < kFirstYear) date = {kFirstYear, 1, 1};
  if (date.year > kLastYear) date = {kLastYear, 12, 31};
  text = ShortDate(date);
  return date.year == when.year;
}

std::string SizeColumns(const AreaFile& file, LaidOutFile& laidOut) {
  if (!file.onDisk)
    laidOut.problems.push_back(file.missingTarget.empty() ? HoldProblem::NotOnDisk : HoldProblem::LinkTargetMissing);
  if (file.onDisk && file.size == 0) laidOut.problems.push_back(HoldProblem::EmptyFile);
  constexpr auto kLargest = static_cast<std::uint64_t>(list_format::kLargestSize);
  if (file.onDisk && file.size > kLargest) laidOut.problems.push_back(HoldProblem::TooLarge);
  // The digits are written only under this condition, which holds them to nine; more would make
  // the unsigned subtraction for the blanks wrap. 12345 gets four blanks before it.
  laidOut.online = file.onDisk && file.size > 0 && file.size <= kLargest;
  if (!laidOut.online) return "  OFFLINE";
  const std::string digits = std::to_string(file.size);
  return Blanks(kSizeWidth - digits.size()) + digits;
}

// The lines of a description file's description as one text, a blank between two.
std::string JoinedText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    const std::string plain = PlainText(line);
    const std::string_view piece = TrimBlanks(plain);
    if (piece.empty()) continue;
    if (!text.empty()) text += ' ';
    text += piece;
  }
  return text;
}

// The description's rows: a description file's text wrapped as one; an archive's lines each
// wrapped, the rows past the limit left out.
std::vector<std::string> DescriptionRows(const AreaFile& file, LaidOutFile& laidOut) {
  std::vector<std::string> rows;
  if (file.archiveDescription) {
    for (const std::string& line : file.description)
      for (std::string& row : WrapText(PlainText(line), kDescriptionWidth)) rows.push_back(std::move(row));
    // One row goes on the file line itself, so 21 rows fit: 50 rows leave rowsCut at 29.
    if (rows.size() > kArchiveContinuationLimit + 1) {
      laidOut.rowsCut = rows.size() - (kArchiveContinuationLimit + 1);
      laidOut.problems.push_back(HoldProblem::DescriptionCut);
      rows.resize(kArchiveContinuationLimit + 1);
    }
  } else {
    rows = WrapText(JoinedText(file.description), kDescriptionWidth);
  }
  // LayOutFile takes rows.front(), so there must be a row.
  if (rows.empty()) rows.emplace_back(kNoDescription);
  return rows;
}

}  // namespace

bool ReadsBackAs(std::string_view line, ListLineKind kind) {
  const LineClass c = ClassifyLine(line);
  switch (kind) {
    case ListLineKind::Head:
      return c == LineClass::BlankLine || c == LineClass::ContinuationLine || c == LineClass::OtherLine;
    case ListLineKind::SubjectHeader: return c == LineClass::SubjectHeader;
    case ListLineKind::OnlineFile: return c == LineClass::OnlineFile;
    case ListLineKind::OfflineFile: return c == LineClass::OfflineFile;
    case ListLineKind::Continuation: return c == LineClass::ContinuationLine;
    case ListLineKind::Blank: return c == LineClass::BlankLine;
    case ListLineKind::Totals: return c == LineClass::TotalsLine;
  }
  return false;
}

std::vector<ListLine> HeadLines(std::string_view heading1, std::string_view heading2) {
  const ListLine empty{"", ListLineKind::Head};
  const ListLine rule{" " + DoubleRule(78), ListLineKind::Head};
  return {HeadText(heading1), HeadText(heading2), empty, rule, empty, HeadText(kListTitle), rule, empty};
}

bool IsEightThreeName(std::string_view name) {
  const auto plain = [](std::string_view part, std::size_t longest) {
    return !part.empty() && part.size() <= longest && std::all_of(part.begin(), part.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u > ' ' && u < 127 && c != '.';
    });
  };
  const std::size_t dot = name.find('.');
  // Only the first dot splits the name, and the lambda refuses a dot in either part, so A.TAR.GZ
  // fails on its second dot.
  return dot != std::string_view::npos && plain(name.substr(0, dot), 8) && plain(name.substr(dot + 1), 3);
}

ListLine SubjectHeaderLine(std::string_view subject, bool& cut) {
  std::string name = PlainText(subject);
  cut = name.size() > kLongestHeader;
  if (cut) name.resize(kLongestHeader);
  return {PaddedTo(std::move(name), 2), ListLineKind::SubjectHeader};
}

LaidOutFile LayOutFile(const AreaFile& file) {
  LaidOutFile laidOut;
  // A refused name returns before the other checks, so it is the one problem reported, and the
  // empty lines tell the caller that the file is left out.
  if (!IsEightThreeName(file.name)) {
    laidOut.problems.push_back(HoldProblem::NameNotEightThree);
    return laidOut;
  }
  // Called before the file line is built, since it sets laidOut.online, which picks the line's
  // kind below.
  const std::string size = SizeColumns(file, laidOut);
  std::string date;
  if (!ListDate(file.changed, date)) laidOut.problems.push_back(HoldProblem::DateOutOfRange);
  const std::vector<std::string> rows = DescriptionRows(file, laidOut);
  // 12 columns of name, 9 of size, 2 blanks, 8 of date and 1 blank make 32, so the description
  // starts in column 33. The padding keeps the line at kShortestFileLine or longer when the
  // description is short.
  laidOut.lines.push_back({PaddedTo(FixedWidth(file.name, kNameWidth) + size + "  " + date + " " + rows.front(),
                                    kShortestFileLine),
                           laidOut.online ? ListLineKind::OnlineFile : ListLineKind::OfflineFile});
  for (std::size_t i = 1; i < rows.size(); ++i)
    laidOut.lines.push_back(
        {PaddedTo(Blanks(kDescriptionColumn - 1) + rows[i], kShortestLongLine), ListLineKind::Continuation});
  return laidOut;
}

ListLine TotalsLine(std::int64_t files, std::int64_t bytes) { return {TotalsLineText(files, bytes), ListLineKind::Totals}; }

std::vector<std::string> WrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> rows;
  text = TrimBlanks(text);
  // Each pass starts with a character other than a blank, so no row is empty and the text shrinks;
  // width must be at least 1 for that.
  while (!text.empty()) {
    if (text.size() <= width) {
      rows.emplace_back(text);
      break;
    }
    // The search includes the blank just past the row, so a word that ends exactly at the edge
    // stays whole: at width 5, "abcde fgh" gives "abcde" and "fgh". A word longer than the row has
    // no blank in reach and is cut at width.
    const std::size_t blank = text.rfind(' ', width);
    const std::size_t cut = blank == std::string_view::npos || blank == 0 ? width : blank;
    rows.emplace_back(TrimRightBlanks(text.substr(0, cut)));
    text = TrimLeftBlanks(text.substr(cut));
  }
  return rows;
}

}  // namespace catalox

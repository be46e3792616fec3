#include "fix/list_fixer.h"

#include <algorithm>

#include "check/file_fields.h"
#include "check/line_shapes.h"
#include "check/report_text.h"
#include "fix/line_repair.h"
#include "listing/line_class.h"
#include "listing/list_format.h"
#include "model/number_format.h"

namespace catalox {
namespace {

// The list's head lines are not copied by the new master list: only file lines are mended
// there.
using list_format::kHeadLines;
using list_format::kLongestHeader;
// How many lines after a banner may be looked at for the file lines under it.
constexpr std::size_t kLookahead = 3;

// The keys of the report's folding: a file line's departures from the layout have the low
// bits; the other changes one bit each above them.
std::uint64_t KeyOf(RepairKind kind) { return std::uint64_t{1} << (32 + static_cast<int>(kind)); }

// A line of decoration alone that the reader passes by (too long for a header).
bool Decoration(std::string_view line) { return line.size() > kLongestHeader && BannerText(line).empty(); }

// A header as a person writes one: not a description line led by blanks, "|" or "+", and
// not a file line that could not be laid out.
bool HeaderLooking(std::string_view line) {
  return !line.starts_with("            ") && !line.starts_with('|') && !line.starts_with('+') && !ReadFileFields(line);
}

// The totals line with blanks after "Files," up to the length that the reader reads as one.
std::string Widened(std::string_view line) {
  std::string text(line);
  const std::size_t at = text.find(list_format::kTotalsFilesWord) + list_format::kTotalsFilesWord.size();
  text.insert(at, list_format::kShortestLongLine - text.size(), ' ');
  return text;
}

}  // namespace

std::string RepairLabel(std::uint64_t key) {
  static constexpr std::array<std::string_view, kLayoutTraitCount> kTraits = {"indented",
                                                                              "size after the date",
                                                                              "date with \"-\"",
                                                                              "date with \".\"",
                                                                              "month by name",
                                                                              "date without leading zeros",
                                                                              "year of four digits",
                                                                              "date in other columns",
                                                                              "size with separators",
                                                                              "size in other columns",
                                                                              "\"OFFLINE\" written otherwise",
                                                                              "\"OFFLINE\" in other columns",
                                                                              "line too short"};
  static constexpr std::array<std::string_view, kRepairKinds> kKinds = {
      "laid out again",      "line of blanks",    "banner",           "empty line put in",
      "totals line widened", "totals line added", "line ends inside", "CR LF"};
  std::string label;
  const auto add = [&label](std::string_view part) {
    if (!label.empty()) label += ", ";
    label += part;
  };
  for (std::size_t i = 0; i < kTraits.size(); ++i)
    if (key & (std::uint64_t{1} << i)) add(kTraits[i]);
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (key & KeyOf(static_cast<RepairKind>(i))) add(kKinds[i]);
  return label;
}

void ListFixer::Push(std::int64_t n, std::string_view line, bool verbatim) {
  lastLine_ = n;
  if (std::any_of(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; })) {
    std::int64_t pieces = 0;
    ForEachPiece(line, [&pieces](std::string_view) { ++pieces; });
    Fixed(RepairKind::Split, n, "line ends inside the line written as line ends: " + CountOf(pieces, "line", "lines"));
  } else if (!verbatim) {
    ++repairs_[static_cast<std::size_t>(RepairKind::LineEnds)];
  }
  // Each piece is handled as soon as the lines it may look at are there: a line of a million
  // line ends holds back no more than the others.
  ForEachPiece(line, [this, n](std::string_view piece) {
    held_.push_back({n, std::string(piece)});
    if (held_.size() <= kLookahead) return;
    Process(held_.front());
    held_.pop_front();
  });
}

void ListFixer::Finish() {
  while (!held_.empty()) {
    Process(held_.front());
    held_.pop_front();
  }
  if (laidOut_.lines > 0) {
    std::string text = CountOf(laidOut_.lines, "file line", "file lines") + " in the list's own layout (" +
                       LayoutText(layout_) + ") laid out again";
    if (laidOut_.lines > 1)
      text += ", from line " + std::to_string(laidOut_.firstLine) + " to line " + std::to_string(laidOut_.lastLine);
    log_.AddHead({0, Severity::Fixed, text}, laidOut_.lines);
  }
  if (const std::int64_t ends = repairs_[static_cast<std::size_t>(RepairKind::LineEnds)]; ends > 0)
    log_.AddHead({0, Severity::Fixed,
                  CountOf(ends, "line", "lines") + " not ended by CR LF, or holding code-0 bytes, written with CR LF"},
                 ends);
  AddTotals();
}

void ListFixer::Process(const Held& line) {
  if (std::optional<FileRepair> repair = RepairFileLine(line.text, layout_)) {
    Emit(repair->text, repair->lineClass, line.n);
    ++repairs_[static_cast<std::size_t>(RepairKind::LaidOut)];
    if (layout_.traits != 0 && repair->was.traits != 0 && layout_.Explains(repair->was)) {
      if (laidOut_.lines++ == 0) laidOut_.firstLine = line.n;
      laidOut_.lastLine = line.n;
      return;
    }
    log_.Add(line.n, repair->was.traits | (repair->was.traits == 0 ? KeyOf(RepairKind::LaidOut) : 0),
             std::move(repair->said));
    return;
  }
  const LineClass lineClass = ClassifyLine(line.text);
  if (linesOut_ >= kHeadLines && RepairContext(line, lineClass)) return;
  Emit(line.text, lineClass, line.n);
}

// The changes a line needs for what stands around it; false when it needs none.
bool ListFixer::RepairContext(const Held& line, LineClass lineClass) {
  const std::string_view text = line.text;
  if (WhitespaceOnly(text) && (IsFileLine(previous_) || lineClass == LineClass::SubjectHeader)) {
    Emit("", LineClass::BlankLine, line.n);
    Fixed(RepairKind::Emptied, line.n, WhitespaceLine(text) + " made empty");
    return true;
  }
  const bool longLine = lineClass == LineClass::OtherLine || lineClass == LineClass::ContinuationLine;
  if (longLine && afterEmpty_) {
    const std::string_view banner = BannerText(text);
    if (banner.size() >= list_format::kShortestHeader && banner.size() <= kLongestHeader && ClassifyLine(banner) == LineClass::SubjectHeader &&
        !ReadFileFields(banner) && FilesFollow()) {
      Emit(banner, LineClass::SubjectHeader, line.n);
      Fixed(RepairKind::Banner, line.n,
            std::to_string(text.size()) + "-character banner written as subject header " + QuotedVisible(banner));
      return true;
    }
  }
  // A header or the totals line right after a file line gets the empty line that closes the
  // subject above; a totals line too short to be read is widened.
  std::string widened;
  if (lineClass == LineClass::SubjectHeader && ShortTotalsLine(text)) {
    widened = Widened(text);
    if (ClassifyLine(widened) != LineClass::TotalsLine) widened.clear();
  }
  const bool totals = !widened.empty() || lineClass == LineClass::TotalsLine;
  const bool header = widened.empty() && lineClass == LineClass::SubjectHeader && HeaderLooking(text);
  if (IsFileLine(previous_) && (totals || header)) {
    Emit("", LineClass::BlankLine, line.n);
    Fixed(RepairKind::EmptyInserted, line.n,
          "empty line put in before " + (totals ? std::string("the totals line") : "subject header " + QuotedVisible(text)) +
              ": it closes the subject above");
  }
  if (widened.empty()) return false;  // the line itself is written as it is
  Emit(widened, LineClass::TotalsLine, line.n);
  Fixed(RepairKind::TotalsWidened, line.n,
        "totals line of " + std::to_string(text.size()) + " characters (read as a subject header) widened to " +
            std::to_string(list_format::kShortestLongLine));
  return true;
}

// True when file lines follow the line being handled, past decoration alone.
bool ListFixer::FilesFollow() const {
  for (std::size_t i = 1; i < held_.size(); ++i) {
    const std::string& text = held_[i].text;
    if (IsFileLine(ClassifyLine(text)) || RepairFileLine(text, layout_)) return true;
    if (!Decoration(text)) return false;
  }
  return false;
}

void ListFixer::Emit(std::string_view text, LineClass meant, std::int64_t n) {
  out_.Line(text, meant, n);
  ++linesOut_;
  previous_ = PreviousClassAfter(previous_, meant);
  afterEmpty_ = meant == LineClass::BlankLine || (afterEmpty_ && Decoration(text));
  totalsSeen_ = totalsSeen_ || meant == LineClass::TotalsLine;
  std::int64_t size = 0;
  if (IsFileLine(ClassifyLine(text, size))) {
    ++files_;
    bytes_ = AddSaturating(bytes_, size);
  }
}

void ListFixer::Fixed(RepairKind kind, std::int64_t n, std::string text, std::uint64_t key) {
  ++repairs_[static_cast<std::size_t>(kind)];
  log_.Add(n, key != 0 ? key : KeyOf(kind), std::move(text));
}

// A list with files and no totals line gets one at its end, with its own totals: the files
// on and off line and the bytes of those on line.
void ListFixer::AddTotals() {
  if (totalsSeen_ || files_ == 0) return;
  const std::string totals = TotalsLineText(files_, bytes_);
  if (ClassifyLine(totals) != LineClass::TotalsLine) return;
  if (IsFileLine(previous_)) Emit("", LineClass::BlankLine, lastLine_);
  Emit(totals, LineClass::TotalsLine, lastLine_);
  Fixed(RepairKind::TotalsAdded, lastLine_, "no totals line: " + QuotedVisible(totals) + " added after the last line");
}

}  // namespace catalox

// The lines of a hand-kept master list, one by one, made into the lines of its fixed copy:
// file lines laid out again, lines of blanks made empty where a subject ends, banners between
// subjects made subject headers, the empty line a header or the totals line lacks put in, a
// totals line too short to be read widened, and a missing one added. Each line written goes
// out with the class it is meant to read as; each change goes to a FindingLog.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "check/finding_log.h"
#include "check/layout_survey.h"
#include "check/line_shapes.h"
#include "listing/list_model.h"

namespace catalox {

// Where the fixed lines go.
class FixedLineSink {
 public:
  virtual ~FixedLineSink() = default;
  // A line of the copy, the class ClassifyLine must give it, and the line of the list it
  // comes from.
  virtual void Line(std::string_view text, LineClass meant, std::int64_t listLine) = 0;
};

enum class RepairKind {
  LaidOut,        // a file line laid out again
  Emptied,        // a line of blanks made empty
  Banner,         // a banner made a subject header
  EmptyInserted,  // an empty line put in before a header or the totals line
  TotalsWidened,  // a totals line too short to be read, widened
  TotalsAdded,    // a totals line added at the end
  Split,          // a line end inside a line made a line end
  LineEnds,       // a line not ended by CR LF written with CR LF
};
inline constexpr int kRepairKinds = 8;

// The changes of a key of the fix's report in a few words, for the note that folds them:
// "indented, date with "-"".
std::string RepairLabel(std::uint64_t key);

class ListFixer {
 public:
  ListFixer(const ListLayout& layout, FindingLog& log, FixedLineSink& out) : layout_(layout), log_(log), out_(out) {}

  // The next line of the list as the reader read it; `verbatim`: it stood in the list as its
  // text and CR LF.
  void Push(std::int64_t n, std::string_view line, bool verbatim);
  // After the last line: the lines held back, and a totals line where the list has none.
  void Finish();

  // The changes made, by kind.
  const std::array<std::int64_t, kRepairKinds>& Repairs() const { return repairs_; }
  // Lines written.
  std::int64_t LinesOut() const { return linesOut_; }

 private:
  struct Held {
    std::int64_t n;
    std::string text;
  };
  // The file lines laid out again that the list's layout accounts for.
  struct LaidOut {
    std::int64_t lines = 0;
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
  };

  void Process(const Held& line);
  bool RepairContext(const Held& line, LineClass lineClass);
  bool FilesFollow() const;
  void Emit(std::string_view text, LineClass meant, std::int64_t n);
  void Fixed(RepairKind kind, std::int64_t n, std::string text, std::uint64_t key = 0);
  void AddTotals();

  ListLayout layout_;
  FindingLog& log_;
  FixedLineSink& out_;
  std::deque<Held> held_;  // the line to handle and the lines after it that it may look at
  std::array<std::int64_t, kRepairKinds> repairs_{};
  LaidOut laidOut_;
  std::int64_t lastLine_ = 0;
  std::int64_t linesOut_ = 0;
  LineClass previous_ = LineClass::OtherLine;  // the class before, as the reader keeps it
  bool afterEmpty_ = false;                    // an empty line came last, or decoration after one
  bool totalsSeen_ = false;
  std::int64_t files_ = 0;
  std::int64_t bytes_ = 0;
};

}  // namespace catalox

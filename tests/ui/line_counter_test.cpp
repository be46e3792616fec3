#include "ui/line_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "model/number_format.h"

namespace catalox {
namespace {

// The counter's screen against a screen that gets the full figure every time, compared
// cell by cell (characters and colours): the field's row and the next one after each
// count, the whole grid when asked.
class CounterAgainstFullFigure {
 public:
  CounterAgainstFullFigure(std::string mask, int row, int column)
      : mask_(std::move(mask)), row_(row), column_(column), counter_(mask_, row, column, 116) {
    // Stray colours around the field show any cell written outside it.
    PaintRegion(counted_, {1, 1, kScreenRows, kScreenColumns}, 23);
    PaintRegion(full_, {1, 1, kScreenRows, kScreenColumns}, 23);
  }

  ::testing::AssertionResult Show(std::int64_t count) {
    counter_.Show(counted_, count);
    PrintAt(full_, FormatInteger(count, mask_), row_, column_, 116);
    const auto from = static_cast<std::size_t>(TextScreen::Index(row_, 1));
    const std::size_t to = std::min<std::size_t>(from + 2 * kScreenColumns, kScreenCells);
    if (std::equal(counted_.cells.begin() + from, counted_.cells.begin() + to, full_.cells.begin() + from))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "count " << count << " through " << mask_;
  }

  bool SameScreens() const { return counted_.cells == full_.cells; }

 private:
  std::string mask_;
  int row_;
  int column_;
  LineCounterFigure counter_;
  TextScreen counted_;
  TextScreen full_;
};

TEST(LineCounterFigure, EveryCountLeavesTheCellsOfTheFullFigure) {
  // The batch and the interactive counters, counting one by one across every kind of carry:
  // a new digit, a new comma, and the overflow into the "%" mark.
  const struct {
    const char* mask;
    int row;
    int column;
  } fields[] = {{"######,", 7, 40}, {"#####,", 25, 15}};
  const std::int64_t runs[][2] = {{1, 2'100},          {9'900, 10'100},      {99'900, 100'100},
                                  {999'900, 1'000'100}, {1'009'990, 1'010'010}};
  for (const auto& field : fields) {
    for (const auto& run : runs) {
      CounterAgainstFullFigure check(field.mask, field.row, field.column);
      for (std::int64_t count = run[0]; count <= run[1]; ++count) ASSERT_TRUE(check.Show(count));
      EXPECT_TRUE(check.SameScreens()) << field.mask << " to " << run[1];
    }
  }
}

TEST(LineCounterFigure, JumpsRepeatsAndOtherMasksWriteTheWholeFigure) {
  const struct {
    const char* mask;
    std::int64_t counts[9];
  } cases[] = {
      {"######,", {5, 6, 6, 41, 42, 3, 4, -1, 0}},
      {"#", {7, 8, 9, 10, 11, 12, 13, 14, 15}},       // one cell: the overflow mark is the units cell
      {"###.#", {1, 2, 3, 4, 5, 6, 7, 8, 9}},          // a decimal mask: the last cell is not units
      {"+###", {-3, -2, -1, 0, 1, 2, 3, 4, 5}},
      {"##,#,#", {1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241}},
  };
  for (const auto& c : cases) {
    CounterAgainstFullFigure check(c.mask, 3, 75);  // runs on over the row's end
    for (std::int64_t count : c.counts) EXPECT_TRUE(check.Show(count));
    EXPECT_TRUE(check.SameScreens()) << c.mask;
  }
}

}  // namespace
}  // namespace catalox

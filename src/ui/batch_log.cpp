/*
 * Draws log lines straight into the screen's cells and keeps as text only the rows that a scroll
 * pushes out; the transcript joins the two. Room has to be made before drawing, since advancing
 * never scrolls and text for a row past the screen is dropped.
 */
#include "ui/batch_log.h"

#include "model/screen_text.h"
#include "model/text_layout.h"
#include "ui/prompts.h"

namespace catalox {

void BatchLog::MakeRoom(int rows) {
  // With row_ at 24 and 3 rows wanted, excess is 24 + 3 - 1 - 25 = 1.
  const int excess = row_ + rows - 1 - kScreenRows;
  if (excess <= 0) return;
  // The rows are read before the scroll overwrites them.
  for (int row = firstRow_; row < firstRow_ + excess; ++row) scrolledOff_.push_back(RenderRowText(*screen_, row));
  ScrollRegionUp(*screen_, {firstRow_, 1, kScreenRows, kScreenColumns}, excess);
  ClearRegion(*screen_, {kScreenRows - excess + 1, 1, kScreenRows, kScreenColumns}, kPlainColour);
  row_ -= excess;
}

void BatchLog::Centred(std::string_view text) { Text(text, CentreColumn(text)); }

void BatchLog::Text(std::string_view text, int column, int colour) {
  if (row_ < 1 || row_ > kScreenRows) return;
  PrintOnRow(*screen_, text, row_, column, colour);
}

void BatchLog::Clear() { ClearRegion(*screen_, {row_, 1, row_, kScreenColumns}, kPlainColour); }

std::string BatchLog::Transcript() const {
  std::string text;
  const auto add = [&text](std::string_view row) {
    text += row;
    text += '\n';
  };
  for (int row = 1; row < firstRow_; ++row) add(RenderRowText(*screen_, row));
  for (const std::string& row : scrolledOff_) add(row);
  for (int row = firstRow_; row <= kScreenRows; ++row) add(RenderRowText(*screen_, row));
  return text;
}

}  // namespace catalox

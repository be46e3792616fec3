// The batch run's log on the screen: a line of progress or a message a row, from the first
// row of the log down. When its rows would run past the last row of the screen, the log
// scrolls up (the rows above it stay) and the rows that leave the screen are kept as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/text_screen.h"
#include "ui/colour_scheme.h"

namespace catalox {

// The first row of the batch log, below the header and the reader's two rows.
inline constexpr int kFirstBatchRow = 10;

class BatchLog {
 public:
  explicit BatchLog(TextScreen& screen, int firstRow = kFirstBatchRow)
      : screen_(&screen), firstRow_(firstRow), row_(firstRow) {}

  // The row the next line goes on.
  int Row() const { return row_; }
  // Moves the log on by `rows` rows.
  void Advance(int rows = 1) { row_ += rows; }
  // Makes room for `rows` rows from the current one on: the log scrolls up when they would
  // run past the last row, and the current row with it.
  void MakeRoom(int rows);

  // The text centred on the current row, cut at column 80.
  void Centred(std::string_view text);
  // The text on the current row from the column on, cut at column 80. Nothing is drawn on a
  // row past the screen.
  void Text(std::string_view text, int column, int colour = kPlainColour);
  // The current row cleared.
  void Clear();

  // The run as plain text, one line per row in the order written: the rows above the log,
  // the log's rows that scrolled off the screen, and the rest of the screen.
  std::string Transcript() const;

 private:
  TextScreen* screen_;
  int firstRow_;
  int row_;
  std::vector<std::string> scrolledOff_;
};

}  // namespace catalox

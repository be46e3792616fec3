// The file view of the interactive reading: the rows 11 to 23 of window 2, where the file
// lines of the subject being read are shown, one a row from the top and then, from the
// fourteenth file on, each on the bottom row with the view scrolled up by one.
//
// A reading shows hundreds of thousands of lines a second, and the terminal shows about
// thirty of them: the lines that scroll the view are put off until the screen is shown
// (Flush), and then only the last thirteen, the ones that can still be seen, are drawn.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_screen.h"

namespace catalox {

class FileView {
 public:
  explicit FileView(TextScreen& screen) : screen_(screen) {}

  // A file line, the subject's `number`-th file (from 1).
  void Add(std::string_view line, std::int32_t number);
  // Leaves the view's cells exactly as drawing every line when it came would have left
  // them. Called before the screen is shown and before anything else draws on the view.
  void Flush();

  static constexpr Rect kRows{11, 2, 23, 79};
  // The columns of a line that the view shows.
  static constexpr std::size_t kShownColumns = 78;

 private:
  static constexpr std::size_t kRowCount = 13;

  void PrintRow(std::string_view line, int row, std::size_t descriptionEnd);
  void PaintCoveredCells(std::size_t length);

  TextScreen& screen_;
  // A line put off: the part of it that the view shows, kept without an allocation.
  struct Waiting {
    std::array<char, kShownColumns> text;
    std::size_t size = 0;
    void Keep(std::string_view line) {
      size = std::min(line.size(), kShownColumns);
      std::copy_n(line.begin(), size, text.begin());
    }
    std::string_view View() const { return {text.data(), size}; }
  };
  std::array<Waiting, kRowCount> waiting_;  // a ring of the lines put off
  std::size_t oldest_ = 0;
  std::size_t count_ = 0;
  std::size_t longestDropped_ = 0;  // the longest line put off and then scrolled out of sight
};

}  // namespace catalox

#include "reading_screens/file_view.h"

#include <algorithm>

#include "listing/line_class.h"

namespace catalox {
namespace {

constexpr int kBottomRow = FileView::kRows.bottom;
constexpr std::size_t kShownColumns = FileView::kShownColumns;
constexpr std::size_t kScrolledDescriptionEnd = 76;

// The four pieces of a file line on its row: columns of the line, the screen column the
// piece starts in, and its colour. The description ends at kShownColumns on a row of its
// own, two columns earlier on the bottom row of a scrolling view.
struct Piece {
  std::size_t first;
  std::size_t last;
  int column;
  int colour;
};
constexpr int kNameColour = 14;         // yellow
constexpr int kSizeColour = 10;         // light green
constexpr int kDateColour = 15;         // white
constexpr int kDescriptionColour = 11;  // light cyan
constexpr Piece kPieces[] = {{1, 12, 2, kNameColour},
                             {13, 21, 14, kSizeColour},
                             {22, 32, 23, kDateColour},
                             {33, kShownColumns, 34, kDescriptionColour}};

std::size_t PieceEnd(const Piece& piece, std::size_t descriptionEnd) {
  return piece.last == kShownColumns ? descriptionEnd : piece.last;
}

}  // namespace

void FileView::Add(std::string_view line, std::int32_t number) {
  const int row = kRows.top - 1 + number;
  if (row <= kBottomRow) {
    Flush();
    PrintRow(line, row, kShownColumns);
    return;
  }
  if (count_ < kRowCount) {
    waiting_[(oldest_ + count_) % kRowCount].Keep(line);
    ++count_;
    return;
  }
  // Thirteen more scrolls will move the oldest line out of sight.
  longestDropped_ = std::max(longestDropped_, waiting_[oldest_].size);
  waiting_[oldest_].Keep(line);
  oldest_ = (oldest_ + 1) % kRowCount;
}

// Every scroll blanks the bottom row's characters but keeps its colours, and every line
// gives the cells it covers its pieces' colours. So the lines scrolled out of sight still
// leave on the bottom row the colours of the cells they covered; the last thirteen lines,
// drawn after that, leave everything else exactly as all the lines would have.
void FileView::Flush() {
  if (count_ == 0) return;
  if (longestDropped_ > 0) PaintCoveredCells(longestDropped_);
  for (std::size_t k = 0; k < count_; ++k) {
    ScrollRegionUp(screen_, kRows, 1);
    PrintRow(waiting_[(oldest_ + k) % kRowCount].View(), kBottomRow, kScrolledDescriptionEnd);
  }
  oldest_ = 0;
  count_ = 0;
  longestDropped_ = 0;
}

void FileView::PrintRow(std::string_view line, int row, std::size_t descriptionEnd) {
  for (const Piece& piece : kPieces)
    PrintAt(screen_, Columns(line, piece.first, PieceEnd(piece, descriptionEnd)), row, piece.column,
            piece.colour);
}

void FileView::PaintCoveredCells(std::size_t length) {
  for (const Piece& piece : kPieces) {
    const std::size_t end = std::min(PieceEnd(piece, kScrolledDescriptionEnd), length);
    if (end < piece.first) continue;
    const int last = piece.column + static_cast<int>(end - piece.first);
    PaintRegion(screen_, {kBottomRow, piece.column, kBottomRow, last}, piece.colour);
  }
}

}  // namespace catalox

/*
 * Turns a text screen into UTF-8 lines, one per row, without trailing blanks.
 */
#include "model/screen_text.h"

#include "model/cp437.h"

namespace catalox {

std::string RenderRowText(const TextScreen& screen, int row) {
  std::string out;
  // Columns count from 1, so an all-blank row ends at 0 and gives an empty string.
  int last = kScreenColumns;
  while (last >= 1 && Cp437ToUnicode(screen.At(row, last).ch) == U' ') --last;
  for (int c = 1; c <= last; ++c) AppendUtf8(out, Cp437ToUnicode(screen.At(row, c).ch));
  return out;
}

std::string RenderScreenText(const TextScreen& screen) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    out += RenderRowText(screen, r);
    out += '\n';
  }
  return out;
}

}  // namespace catalox

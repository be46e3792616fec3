// Shapes of master-list lines that a person reads otherwise than the reader: lines of blanks
// that look empty, banners between subjects, totals lines too short to be read as one.
#pragma once

#include <string>
#include <string_view>

namespace catalox {

// A line that holds something, and nothing but blanks, tabs and form feeds.
bool WhitespaceOnly(std::string_view line);

// A line of blanks, tabs and form feeds in words: "line of 3 blanks", "line of 1 form feed",
// "line of 2 blanks and 1 tab".
std::string WhitespaceLine(std::string_view line);

// The text of a banner without its decoration: the runs of "=", "-", "*", "#", box-drawing,
// shade and block characters, blanks and tabs at both ends taken away. Empty for a line of
// decoration alone.
std::string_view BannerText(std::string_view line);

// A totals line ("Files," in columns 1-14, " Bytes In Database" at its end) of 33 characters
// or fewer, which the reader takes as a subject header.
bool ShortTotalsLine(std::string_view line);

// A line of a list cut where a CR or LF stands inside it (CR LF or LF CR as one break); a
// break at its very end ends it. A line without one is itself.
template <class Piece>
void ForEachPiece(std::string_view line, Piece&& piece) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c != '\r' && c != '\n') continue;
    piece(line.substr(start, i - start));
    if (i + 1 < line.size() && (line[i + 1] == '\r' || line[i + 1] == '\n') && line[i + 1] != c) ++i;
    start = i + 1;
  }
  if (start < line.size() || start == 0) piece(line.substr(start));
}

}  // namespace catalox

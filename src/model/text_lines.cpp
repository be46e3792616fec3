/*
 * Splits file bytes at mixed line ends, and builds listing lines that end in CR LF.
 */
#include "model/text_lines.h"

#include <algorithm>

namespace catalox {

std::vector<std::string> TextLines(std::string_view bytes, std::size_t wanted) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size() && lines.size() < wanted; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    // Takes CR LF as one line end; otherwise its LF would add an empty line.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // After a final line end start equals the size, so no empty line is added.
  if (lines.size() < wanted && start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

void AppendListingLine(std::string& out, std::string_view text) {
  // Marks where this text begins, so that the line ends already in out are kept.
  const std::size_t start = out.size();
  out.append(text);
  std::replace_if(
      out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
      [](char c) { return c == '\0' || c == '\r' || c == '\n'; }, ' ');
  out.append("\r\n");
}

}  // namespace catalox

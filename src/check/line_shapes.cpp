/*
 * Recognises and describes lines by their characters alone, without state. Blank-looking lines are
 * detected and counted by character, banners are stripped to their text, and short totals lines
 * are told by their length, their ending and a word near their start.
 */
#include "check/line_shapes.h"

#include <algorithm>
#include <array>

#include "check/report_text.h"
#include "listing/line_class.h"
#include "listing/list_format.h"

namespace catalox {
namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\f'; }

// The box-drawing characters of code page 437 with the shades and blocks around them.
bool IsDecoration(char c) {
  // Where char is signed, codes from 0x80 up are negative and would miss the range below.
  const auto code = static_cast<unsigned char>(c);
  return c == '=' || c == '-' || c == '*' || c == '#' || c == ' ' || c == '\t' || (code >= 0xB0 && code <= 0xDF);
}

}  // namespace

bool WhitespaceOnly(std::string_view line) {
  // all_of is true for an empty range, so the empty line needs its own test.
  return !line.empty() && std::all_of(line.begin(), line.end(), IsWhitespace);
}

std::string WhitespaceLine(std::string_view line) {
  struct Kind {
    char c;
    std::string_view one;
    std::string_view many;
  };
  constexpr std::array<Kind, 3> kKinds = {
      {{' ', "blank", "blanks"}, {'\t', "tab", "tabs"}, {'\f', "form feed", "form feeds"}}};
  std::string text;
  for (const Kind& kind : kKinds) {
    const auto count = std::count(line.begin(), line.end(), kind.c);
    if (count == 0) continue;
    text += text.empty() ? "line of " : " and ";
    text += CountOf(count, kind.one, kind.many);
  }
  return text;
}

std::string_view BannerText(std::string_view line) {
  const auto first = std::find_if_not(line.begin(), line.end(), IsDecoration);
  if (first == line.end()) return {};
  // base() points just past the last character kept: "=== Games ===" gives first 4 and last 9,
  // hence "Games".
  const auto last = std::find_if_not(line.rbegin(), line.rend(), IsDecoration).base();
  return line.substr(static_cast<std::size_t>(first - line.begin()), static_cast<std::size_t>(last - first));
}

bool ShortTotalsLine(std::string_view line) {
  return line.size() <= list_format::kLongestHeader && line.ends_with(list_format::kTotalsEnd) &&
         Columns(line, 1, 14).find(list_format::kTotalsFilesWord) != std::string_view::npos;
}

}  // namespace catalox

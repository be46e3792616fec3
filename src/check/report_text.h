// Pieces of the list check's report: text of the list made safe to print on a terminal, and
// numbers and counts in words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace catalox {

// The text with every control byte (codes 0-31 and 127) shown in caret form, "^L" for a form
// feed, "^I" for a tab; other bytes (code page 437 letters among them) as they are. A text
// longer than `limit` bytes is cut there and ends in "...".
std::string VisibleText(std::string_view text, std::size_t limit);

// A piece of a line quoted in a finding: VisibleText cut at 40 bytes, in double quotes.
std::string Quoted(std::string_view text);

// A number with thousands commas: "11,907,014".
std::string Grouped(std::int64_t value);

// "1 file", "12 files": the number grouped, and the word for one or for more.
std::string CountOf(std::int64_t count, std::string_view one, std::string_view many);

}  // namespace catalox

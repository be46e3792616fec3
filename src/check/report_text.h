// Pieces of the list check's report: text of the list made safe to print on a terminal, and
// numbers and counts in words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace catalox {

// How the bytes from code 128 up are shown: as they are (a name given on the command line),
// or as the UTF-8 of their code page 437 letters (text of the list).
enum class HighBytes { AsTheyAre, FromCp437 };

// The text with every control byte (codes 0-31 and 127) shown in caret form, "^L" for a form
// feed, "^I" for a tab; other bytes as `high` says. A text longer than `limit` bytes is cut
// there and ends in "...".
std::string VisibleText(std::string_view text, std::size_t limit, HighBytes high);

// A piece of a line of the list quoted in a finding: VisibleText of its code page 437 text
// cut at 40 bytes, in double quotes.
std::string Quoted(std::string_view text);

// A number with thousands commas: "11,907,014".
std::string Grouped(std::int64_t value);

// "1 file", "12 files": the number grouped, and the word for one or for more.
std::string CountOf(std::int64_t count, std::string_view one, std::string_view many);

}  // namespace catalox

// Texts put into messages: shown so that nothing in them can drive a terminal, and quoted.
// Each form says by its name what it does with the bytes it is given.
#pragma once

#include <cstddef>
#include <limits>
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

// The text with every control byte as "?": a name from the disk or the command line, its
// other bytes as they are.
std::string PrintableText(std::string_view text);

// A piece of a line of the list quoted in a finding: VisibleText of its code page 437 text
// cut at 40 bytes, in double quotes.
std::string QuotedVisible(std::string_view text);

// A name in double quotes, as PrintableText shows it.
std::string QuotedPrintable(std::string_view text);

// A code page 437 text as UTF-8 in double quotes, control codes as the PC's glyphs; a text
// longer than `limit` bytes is cut there and ends in "..." inside the quotes.
std::string QuotedCp437(std::string_view text, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace catalox

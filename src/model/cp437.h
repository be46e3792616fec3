// Code page 437: the character set of the screen model and of every file Catalox reads
// or writes, and its mapping to Unicode for display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace catalox {

// The Unicode glyph of a code-page-437 code. Codes 1-31 and 127 are the PC's glyphs
// (smiley, card suits, arrows ...); code 0 is shown as a blank.
char32_t Cp437ToUnicode(std::uint8_t code);
// The code whose glyph is the given character, if there is one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);
// Appends the UTF-8 encoding of ch to out.
void AppendUtf8(std::string& out, char32_t ch);
// A code-page-437 text as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace catalox

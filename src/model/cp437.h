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

// What a character that code page 437 cannot show becomes in a CP437 text.
inline constexpr char kCp437StandIn = '?';

// True when the bytes are well-formed UTF-8 with at least one character beyond ASCII, or
// begin with the UTF-8 byte-order mark: text that was written as UTF-8. Any other text is
// taken as code page 437 (ASCII alone reads the same either way).
bool IsUtf8Text(std::string_view bytes);
// UTF-8 text in code page 437. ASCII stays as it is. A character that CP437 lacks, one whose
// CP437 code is a control code (the glyphs of codes 1-31 and 127), and a byte that is not
// well-formed UTF-8 become kCp437StandIn; the byte-order mark is dropped, and typographic
// quotes, dashes, the ellipsis, the bullet and the no-break space become their plain forms.
std::string Utf8ToCp437(std::string_view text);

}  // namespace catalox

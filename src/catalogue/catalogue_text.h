// The text forms of the catalogue: code page 437 as UTF-8, escaped for HTML or as JSON
// strings; numbers with grouped digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>


namespace catalox {

// Appends the code-page-437 text as UTF-8 with &, <, >, " and ' as character references.
// Control bytes come out as their PC glyphs (code page 437's graphic characters), so no
// byte of a description can become markup or a control character.
void AppendHtmlText(std::string& out, std::string_view cp437);

// Appends the code-page-437 text as a JSON string of its UTF-8 form, quotes included. A text
// of printable ASCII without quote or backslash is its own JSON form and is copied; any
// other goes through the JSON library, as AppendJsonStringByLibrary does for every text.
void AppendJsonString(std::string& out, std::string_view cp437);
void AppendJsonStringByLibrary(std::string& out, std::string_view cp437);
// The same without the quotes, for a string made of several texts.
void AppendJsonStringText(std::string& out, std::string_view cp437);

// The number with a comma between groups of three digits (1,234,567).
void AppendGroupedDigits(std::string& out, std::int64_t value);
std::string GroupedDigits(std::int64_t value);

}  // namespace catalox

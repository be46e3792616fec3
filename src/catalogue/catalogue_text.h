// The text forms of the catalogue: code page 437 as UTF-8, escaped for HTML or as JSON
// strings; dates as ISO 8601; numbers with grouped digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/host.h"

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

// Appends a day number as YYYY-MM-DD; false, with nothing appended, for a day that is not
// a date.
bool AppendIsoDate(std::string& out, std::int32_t dayNumber);
std::string IsoDate(const DateTime& when);
// The date and time with the offset from UTC: 2026-12-22T17:36:32+01:00.
std::string IsoDateTime(const DateTime& when);
// The time of day as HH:MM.
std::string ClockTime(const DateTime& when);

// The number with a comma between groups of three digits (1,234,567).
void AppendGroupedDigits(std::string& out, std::int64_t value);
std::string GroupedDigits(std::int64_t value);

}  // namespace catalox

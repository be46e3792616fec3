// The text forms of the catalogue: code page 437 as UTF-8 (escaped for HTML), dates as
// ISO 8601, byte counts with grouped digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/host.h"

namespace catalox {

// Appends the code-page-437 text as UTF-8 with &, <, >, " and ' as character references.
// Control bytes come out as their PC glyphs (code page 437's graphic characters), so no
// byte of a description can become markup or a control character.
void AppendHtmlText(std::string& out, std::string_view cp437);

// A day number as YYYY-MM-DD; nothing for a day that is not a date.
std::optional<std::string> IsoDate(std::int32_t dayNumber);
std::string IsoDate(const DateTime& when);

// The number with a comma between groups of three digits (1,234,567).
std::string GroupedDigits(std::int64_t value);

}  // namespace catalox

// Text pieces that every listing writer uses: centring, the rules, the summary test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalox {

inline constexpr char kThinLine = '\xC4';    // "─" in code page 437
inline constexpr char kDoubleLine = '\xCD';  // "═" in code page 437

// The text preceded by the blanks that centre it on 80 columns (none for a text too long
// to centre).
std::string Centred(std::string_view text);

// A rule of `count` thin or double line characters.
std::string ThinRule(std::size_t count);
std::string DoubleRule(std::size_t count);
std::string Blanks(std::size_t count);

// True when a subject's summary field holds a stored summary: not 36 blanks and free of the
// code-0 characters of a field that was never set. Anything else counts as 36 blanks.
bool SummaryStored(std::string_view summary);

}  // namespace catalox

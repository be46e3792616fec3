// Small text routines that every screen and listing uses: centring, trimming, rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace catalox {

// Removes blanks (code 32 only) from both ends, from the left, or from the right.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeftBlanks(std::string_view text);
std::string_view TrimRightBlanks(std::string_view text);

// The column at which (or the number of blanks after which) a text stands centred on an
// 80-column line: (80 - length without end blanks) / 2, truncated toward zero. Negative for
// texts of 82 or more characters.
int CentreColumn(std::string_view text);

// Leading blanks that centre a text in a listing file: CentreColumn, never below 0.
std::string CentreBlanks(std::string_view text);
// The text preceded by the blanks that centre it on 80 columns (none for a text too long
// to centre).
std::string Centred(std::string_view text);

inline constexpr char kThinLine = '\xC4';    // "─" in code page 437
inline constexpr char kDoubleLine = '\xCD';  // "═" in code page 437

// A rule of `count` thin or double line characters, and `count` blanks.
std::string ThinRule(std::size_t count);
std::string DoubleRule(std::size_t count);
std::string Blanks(std::size_t count);

// Fixed-width field: the text padded with blanks on the right or cut at width.
std::string FixedWidth(std::string_view text, std::size_t width);

// True when two texts are equal with ASCII letters compared without regard to case, as
// DOS compares file names.
bool EqualFold(std::string_view a, std::string_view b);

}  // namespace catalox

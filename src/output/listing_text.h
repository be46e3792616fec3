// Text pieces that every listing writer uses: centring and the rules.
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

}  // namespace catalox

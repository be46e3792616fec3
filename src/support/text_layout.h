// Small text routines that every screen and listing uses: centring, trimming, the short date.
#pragma once

#include <string>
#include <string_view>

#include "support/host.h"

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

// The date as MM/DD/YY.
std::string ShortDate(const DateTime& when);
// The time of day as HH:MM:SS.
std::string TimeOfDay(const DateTime& when);

// Fixed-width field: the text padded with blanks on the right or cut at width.
std::string FixedWidth(std::string_view text, std::size_t width);

// True when two texts are equal with ASCII letters compared without regard to case, as
// DOS compares file names.
bool EqualFold(std::string_view a, std::string_view b);

}  // namespace catalox

// ClassifyLine: the class of a master-list line by its column layout alone, and the values
// that the classes carry.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/list_model.h"

namespace catalox {

LineClass ClassifyLine(std::string_view line);

// The size of a file line: the number read from columns 13 to 21, rounded half to even.
std::int64_t FileLineSize(std::string_view line);
// The day number of a file line's date (columns 24 to 31).
std::int32_t FileLineDay(std::string_view line);
// A totals line's databaseBytes: the number that directly follows the first "Files,".
std::int64_t TotalsLineBytes(std::string_view line);

// Columns first..last (1-based, inclusive) of a line; only the characters that exist.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last);

}  // namespace catalox

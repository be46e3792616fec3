// Pieces of the list check's report: numbers and counts in words. Text of the list is shown
// and quoted as model/quoting.h does it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/quoting.h"

namespace catalox {

// A number with thousands commas: "11,907,014".
std::string Grouped(std::int64_t value);

// "1 file", "12 files": the number grouped, and the word for one or for more.
std::string CountOf(std::int64_t count, std::string_view one, std::string_view many);

}  // namespace catalox

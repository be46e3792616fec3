/*
 * Formats a number by a mask, trims the padding on its left, and picks the singular word for
 * exactly 1, so 0 takes the plural.
 */
#include "check/report_text.h"

#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {

std::string Grouped(std::int64_t value) {
  return std::string(TrimLeftBlanks(FormatInteger(value, "##########################,")));
}

std::string CountOf(std::int64_t count, std::string_view one, std::string_view many) {
  return Grouped(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace catalox

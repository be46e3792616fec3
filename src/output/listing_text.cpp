/*
 * Builds each piece as a string of one repeated byte, so a count is also a width in single-byte
 * columns.
 */
#include "output/listing_text.h"

#include "support/text_layout.h"

namespace catalox {

std::string Centred(std::string_view text) { return CentreBlanks(text) + std::string(text); }

std::string ThinRule(std::size_t count) { return std::string(count, kThinLine); }
std::string DoubleRule(std::size_t count) { return std::string(count, kDoubleLine); }
std::string Blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace catalox

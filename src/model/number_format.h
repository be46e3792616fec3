// Numbers through picture masks ("####,", "##########,", "###" ...), worked on the digit
// characters of a number text, and the reading of numbers out of text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_screen.h"

namespace catalox {

// The decimal text of a number as the formatting routines take it: a leading blank for a
// positive value or "-" for a negative one, then the digits (" 1234", "-17", " 0").
std::string NumberText(std::int64_t value);
// The same for a fraction, in the shortest form that keeps single precision: " 12.5",
// " .5", "-3.25"; very large or small values in exponent form (" 1.5E+12").
std::string NumberText(double value);

// The number right-aligned in a text exactly as long as the mask, with thousands commas
// when the mask has one ","; overflow marks the leftmost character with "%".
std::string FormatNumber(std::string_view numberText, std::string_view mask);
// Convenience: FormatNumber(NumberText(value), mask).
std::string FormatInteger(std::int64_t value, std::string_view mask);

// Writes a template with one numeric field at (row, column): the plain text in textColour,
// the number formatted into the field in numberColour. Clipped to the screen.
void PrintNumberAt(TextScreen& screen, std::string_view numberText, std::string_view templ,
                   int textColour, int numberColour, int row, int column);

// "The number read from" a text: leading blanks, tabs and line feeds skipped, then an
// optional sign, digits, an optional decimal point with digits and an optional exponent;
// reading stops at the first character that cannot continue the number; 0 when none.
double NumberReadFrom(std::string_view text);

// True when a text holds, after the blanks NumberReadFrom skips, a plain whole number: an
// optional sign and 1 to 15 digits that neither a decimal point nor an exponent letter
// continues. Its value, exactly RoundHalfEven(NumberReadFrom(text)), is then read into
// `value` without the general number work; false for any other text.
bool PlainWholeNumber(std::string_view text, std::int64_t& value);

// Rounds to the nearest whole number, halves to the even neighbour, saturating at the
// limits of the 64-bit range.
std::int64_t RoundHalfEven(double value);

// a + b held at the limits of the 64-bit range, so that a byte count never wraps (a size
// column such as "9E99" reads as the largest count; its figures show the overflow mark).
std::int64_t AddSaturating(std::int64_t a, std::int64_t b);

}  // namespace catalox

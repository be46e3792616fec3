/*
 * Checks how numbers become text, fill masks, are read back, rounded, added and printed on a text
 * screen, mostly through tables of exact results. Number text starts with a sign position, a blank
 * or "-": NumberText makes it, and FormatNumber and PrintNumberAt take it. FormatInteger and the
 * reading of digit runs are also compared with the general routes, so a change to either route has
 * to keep both in step.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/number_format.h"
#include "model/screen_text.h"

namespace catalox {
namespace {

struct MaskCase {
  const char* number;
  const char* mask;
  const char* expected;
};

// The result is as wide as the mask. "-12.345" in "$$###.##" rounds to 12.35, takes "$" and then
// "-" directly to its left, and is padded to eight cells as " -$12.35". When the digits do not
// fit, the rightmost ones stay and "%" takes the first cell: 12345 in "###" gives "%45". Halves
// round away from zero here (-2.5 gives -3), unlike in RoundHalfEven, where -2.5 gives -2.
TEST(FormatNumber, WorkedExamplesAndEdgeCases) {
  const MaskCase cases[] = {
      // the worked examples
      {" 1234", "#####,", " 1,234"},
      {"-1234", "#####,", "-1,234"},
      {" 1234567", "##########,", "  1,234,567"},
      {" .5", "###", "  1"},
      {" 12", "###", " 12"},
      {" 12.345", "###.##", " 12.35"},
      {"-12.345", "$$###.##", " -$12.35"},
      {" 12.3", "**###.##", "***12.30"},
      {" 7", "**$###", "****$7"},
      {" 0", "#####,", "     0"},
      {" 999", "###", "999"},
      {" 1000", "###", "%00"},
      {" 12345", "###", "%45"},
      // the masks in use
      {" 42", "####,", "   42"},
      {" 1000", "####,", "1,000"},
      {" 10000", "####,", "%,000"},
      {" 123456789", "#########", "123456789"},
      {" 123456789", "#########,", "%3,456,789"},
      {" 9999999999", "##########,", "%99,999,999"},
      {" 2147483647", "##########,", "%47,483,647"},
      {" 999999", "##########,", "    999,999"},
      // rounding, carry and the leading 1 grouped like any digit
      {" 999.5", "####,", "1,000"},
      {" 99.995", "###.##", "100.00"},
      {" 9.994", "#.##", "9.99"},
      {"-2.5", "###", " -3"},
      {" 1.25", "#.#", "1.3"},
      {" .04", "#.#", "0.0"},
      {"-.04", "#.#", "0.0"},  // rounds to zero: no "-" before it
      {" .5", ".##", ".50"},
      {" .999", ".##", "%00"},
      {" 3", "##.##", " 3.00"},
      {" 1234.5", "#,###.#", "1,234.5"},
      {" 1234", "##,#,#", "  1234"},  // two commas: no separators
      // "+" asks for a sign on positive values too
      {" 5", "+###", "  +5"},
      {"-5", "+###", "  -5"},
      {" 7", "+**###", "****+7"},
      // exponent forms, any letter from D upward
      {" 1.5E+12", "################,", "1,500,000,000,000"},
      {" 1.5E+06", "##########,", "  1,500,000"},
      {" 1.5D+03", "#####", " 1500"},
      {" 2.5E-01", "#.##", "0.25"},
      {" 1.5E-03", "#.###", "0.002"},
      {" 1E+05", "######", "100000"},
      {" 1.5Z+01", "###", " 15"},
      // leading zeros and text without digits
      {" 007", "###", "  7"},
      {" ", "###", "  0"},
      {"", "##", " 0"},
  };
  for (const MaskCase& c : cases) {
    // The quotes make the leading sign blank, or its absence, visible in a failure message.
    EXPECT_EQ(FormatNumber(c.number, c.mask), c.expected) << '"' << c.number << "\" with " << c.mask;
  }
}

TEST(FormatNumber, UnusableMaskGivesOverflowMarksOfItsWidth) {
  // One "%" stands for each mask character, so four here and five below; the empty mask has no
  // width and gives an empty text.
  EXPECT_EQ(FormatNumber(" 12", "##x#"), "%%%%");
  EXPECT_EQ(FormatNumber(" 12", "$$$##"), "%%%%%");
  EXPECT_EQ(FormatNumber(" 12", ""), "");
}

TEST(FormatNumber, HugeExponentOverflowsWithoutEndlessDigits) {
  // Written out, this number would have 100000 digits. Only the mask's five cells matter: the
  // overflow mark and the last four zeros. The tiny number below rounds to zero in the same way.
  EXPECT_EQ(FormatNumber(" 1E+99999", "#####"), "%0000");
  EXPECT_EQ(FormatNumber(" 1E-99999", "#.##"), "0.00");
}

TEST(FormatInteger, FormatsThroughTheNumberText) {
  EXPECT_EQ(FormatInteger(1234567, "##########,"), "  1,234,567");
  EXPECT_EQ(FormatInteger(-17, "####,"), "  -17");
  // This value has no positive counterpart in 64 bits, so its digits cannot be had by simply
  // negating it. Its 19 digits, 6 separators and sign fill the 26 cells of the mask exactly.
  EXPECT_EQ(FormatInteger(std::numeric_limits<std::int64_t>::min(), std::string(25, '#') + ","),
            "-9,223,372,036,854,775,808");
}

// FormatInteger takes a direct path for masks of "#" and ","; it must give exactly what the
// general formatting of the number text gives, overflow marks and signs included.
TEST(FormatInteger, PlainMasksAgreeWithTheGeneralFormatting) {
  // Besides the ordinary masks, these cover a comma alone, a leading comma, two commas (which
  // switch separators off) and a field wider than any 64-bit value.
  const std::string masks[] = {"#",         "##",          "###",        "####,",
                               "#####,",    "######,",     "#########,", "##########,",
                               "##,#,#",    ",",           ",###",       "#,##",
                               "##########", std::string(30, '#')};
  // The values sit around the points where a digit or a separator is added, such as 999 and 1000,
  // with signs that need a cell of their own, and end at the 64-bit limits.
  const std::int64_t values[] = {0,        1,         -1,        9,          10,
                                 99,       100,       -100,      999,        1000,
                                 -1000,    9999,      10000,     99999,      100000,
                                 999999,   1000000,   1000001,   -999999,    123456789,
                                 2147483647, -2147483648LL, 9999999999LL, 1234567890123LL,
                                 std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
  for (const std::string& mask : masks) {
    // The expected text comes from the general route, so this shows agreement only; the fixed
    // texts stand in the tests above.
    for (std::int64_t value : values)
      EXPECT_EQ(FormatInteger(value, mask), FormatNumber(NumberText(value), mask))
          << value << " through " << mask;
  }
}

TEST(NumberText, IntegersCarryASignPosition) {
  EXPECT_EQ(NumberText(std::int64_t{1234}), " 1234");
  EXPECT_EQ(NumberText(std::int64_t{-17}), "-17");
  EXPECT_EQ(NumberText(std::int64_t{0}), " 0");
  EXPECT_EQ(NumberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// The digits are the fewest that still identify the single-precision value, so a third ends in 4.
// The zero before the point is dropped, and minus zero gets no sign. The cases fix where the
// exponent form begins: 9999999 is written out but 10000000 is " 1E+07", and .001 is written out
// but 0.0001 is " 1E-04".
TEST(NumberText, FractionsInTheShortestSinglePrecisionForm) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {12.5, " 12.5"},
      {0.5, " .5"},
      {-3.25, "-3.25"},
      {0.1, " .1"},
      {1.0 / 3.0, " .33333334"},
      {0.0, " 0"},
      {-0.0, " 0"},
      {1234567.0, " 1234567"},
      {10000000.0, " 1E+07"},
      {16777216.0, " 1.6777216E+07"},
      {1.5e12, " 1.5E+12"},
      {-2.5e-12, "-2.5E-12"},
      {0.001, " .001"},
      {0.0001, " 1E-04"},
      {9999999.0, " 9999999"},
      {0.0000001, " 1E-07"},
      {1e300, " 3.4028235E+38"},  // beyond single precision: the largest single value
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

TEST(NumberText, FractionTextsFormatBackToTheirValue) {
  // Rounding works on the decimal digits of the text: 12.345 becomes " 12.345", whose last 5
  // rounds up to 12.35.
  EXPECT_EQ(FormatNumber(NumberText(12.345), "###.##"), " 12.35");
  EXPECT_EQ(FormatNumber(NumberText(1.5e12), "################,"), "1,500,000,000,000");
  EXPECT_EQ(FormatNumber(NumberText(2.5e-3), "#.###"), "0.003");
}

// Leading blanks, tabs and line feeds are skipped, but a blank after the sign ends the reading
// with 0. An exponent without digits is ignored, so "3E+" is 3. Values too large are held at
// DBL_MAX with their sign, and values too small become 0.
TEST(NumberReadFrom, ReadsUpToTheFirstCharacterThatCannotContinue) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {" 14 days", 14.0},
      {"1,234", 1.0},
      {"OFFLINE", 0.0},
      {"", 0.0},
      {"   ", 0.0},
      {" \t\n 42", 42.0},
      {"7.5", 7.5},
      {"-3.25x", -3.25},
      {"+8", 8.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.25", -0.25},
      {".", 0.0},
      {"-", 0.0},
      {"- 5", 0.0},
      {"1.5E3", 1500.0},
      {"2d2", 200.0},
      {"25e-1", 2.5},
      {"3E", 3.0},
      {"3E+", 3.0},
      {"12 34", 12.0},
      {"1e999", DBL_MAX},
      {"-1e999", -DBL_MAX},
      {"1e-999", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberReadFrom(c.text), c.expected) << '"' << c.text << '"';
}

// A plain run of digits is read directly; a decimal point or an exponent after it takes the
// general reading. Both must give the same value for the same number.
TEST(NumberReadFrom, PlainDigitRunsAgreeWithTheGeneralReading) {
  // The lengths lie on both sides of 15 digits, the longest run that PlainWholeNumber accepts in
  // the test below, and go on to 20 digits, beyond the 64-bit range.
  const char* const runs[] = {"0",        "7",           "007",          "42",
                              "3259975",  "999999999",   "4294967296",   "123456789012345",
                              "999999999999999", "1234567890123456", "99999999999999999999"};
  // None of these endings can continue a number, so the value must stay that of the digits alone.
  const char* const ends[] = {"", " ", "  07/12/13", "x", ",000", "-", "+"};
  for (const char* run : runs) {
    const std::string digits = run;
    // Adding ".0" forces the general reading without changing the value.
    const double general = NumberReadFrom(digits + ".0");
    for (const char* end : ends) {
      EXPECT_EQ(NumberReadFrom(digits + end), general) << digits << end;
      EXPECT_EQ(NumberReadFrom("  -" + digits + end), -general) << digits << end;
    }
  }
  // Needs signbit, because -0.0 and 0.0 compare equal and EXPECT_EQ could not tell them apart.
  EXPECT_TRUE(std::signbit(NumberReadFrom("-0")));
  EXPECT_EQ(NumberReadFrom("12.5"), 12.5);
  EXPECT_EQ(NumberReadFrom("12e1"), 120.0);
  EXPECT_EQ(NumberReadFrom("12D1"), 120.0);
}

// A refusal means that the caller needs the general reading: the run has more than 15 digits, is
// followed by a point or an exponent letter, or is missing. Any other character just ends the run,
// so "1,234" gives 1. The letter alone is enough to refuse, as "12d" shows.
TEST(PlainWholeNumber, ReadsPlainDigitRunsAsTheGeneralReadingRoundsThem) {
  const struct {
    const char* text;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {"  3259975", 3259975}, {"-17", -17},      {"+8", 8},          {" \t\n42", 42},
      {"007", 7},             {"0", 0},          {"-0", 0},          {"42 x", 42},
      {"1,234", 1},           {"9-", 9},         {"123456789012345", 123456789012345},
      {"1234567890123456", std::nullopt},        {"12.5", std::nullopt}, {"12.", std::nullopt},
      {"12E3", std::nullopt}, {"12d", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
      {"OFFLINE", std::nullopt}, {"- 5", std::nullopt}, {".5", std::nullopt},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a call that reports success without storing a value is noticed.
    std::int64_t value = -99;
    const bool plain = PlainWholeNumber(c.text, value);
    EXPECT_EQ(plain ? std::optional<std::int64_t>(value) : std::nullopt, c.expected) << '"' << c.text << '"';
    // Tests whether a value is expected, not whether it is nonzero, so the cases expecting 0 are
    // compared with the general reading too.
    if (c.expected) {
      EXPECT_EQ(RoundHalfEven(NumberReadFrom(c.text)), *c.expected) << c.text;
    }
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourAndLimitsSaturate) {
  const struct {
    double value;
    std::int64_t expected;
  } cases[] = {
      {7.5, 8},    {6.5, 6},   {0.5, 0},    {1.5, 2},         {-0.5, 0},
      {-1.5, -2},  {-2.5, -2}, {2.4999, 2}, {2.5001, 3},      {-7.6, -8},
      {0.0, 0},    {1e300, std::numeric_limits<std::int64_t>::max()},
      {-1e300, std::numeric_limits<std::int64_t>::min()},
      {9223372036854775808.0, std::numeric_limits<std::int64_t>::max()},
      {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
      {4503599627370497.0, 4503599627370497},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
  // NaN has no integer value and fails every range comparison, so it needs its own result, 0.
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(AddSaturating, AddsAndHoldsAtTheLimits) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(AddSaturating(2, 3), 5);
  EXPECT_EQ(AddSaturating(kMax - 1, 1), kMax);
  EXPECT_EQ(AddSaturating(kMax, kMax), kMax);
  EXPECT_EQ(AddSaturating(kMax, -1), kMax - 1);
  EXPECT_EQ(AddSaturating(kMin, -1), kMin);
  // Operands of opposite sign cannot overflow, so even the two extremes give their exact sum.
  EXPECT_EQ(AddSaturating(kMin, kMax), -1);
}

// The text starts in column 5, so "Files: " takes columns 5 to 11 and the six-cell field "#####,"
// columns 12 to 17. The comma belongs to the field, and " read" follows from column 18.
TEST(PrintNumberAt, WritesPlainTextAndTheNumberInTheirColours) {
  TextScreen s;
  PrintNumberAt(s, " 1234", "Files: #####, read", 14, 11, 3, 5);
  EXPECT_EQ(RenderRowText(s, 3), "    Files:  1,234 read");
  EXPECT_EQ(s.At(3, 5).attr, 14);   // "F"
  EXPECT_EQ(s.At(3, 11).attr, 14);  // the blank before the field
  EXPECT_EQ(s.At(3, 12).attr, 11);  // the field's fill
  EXPECT_EQ(s.At(3, 17).attr, 11);  // its last digit
  EXPECT_EQ(s.At(3, 18).attr, 14);  // plain text after the field
}

// The field is the first run of mask characters; what lies around it is printed as it stands. In
// the last case the field covers columns 4 to 6, so the five digits of 12345 end in column 6 and
// begin in column 2, over the "b" and the blank.
TEST(PrintNumberAt, FieldRules) {
  const struct {
    const char* number;
    const char* templ;
    const char* expected;
  } cases[] = {
      {" 5", "Cost $###", "Cost $  5"},        // a single "$" is plain text
      {" 5", "Cost $$###", "Cost    $5"},
      {" 5", "+###", "  +5"},                   // a "+" right before belongs to the field
      {" 1234", "1,000 = ####, ok", "1,000 = 1,234 ok"},  // "," before the field is plain
      {" 12.345", "[##.##]", "[12.35]"},
      {" 7", "**$## left", "***$7 left"},
      {" 12", "## and ###", "12 and ###"},     // later field characters are plain text
      {" 5", "no field", "no field"},
      {" 12345", "ab ###", "a12345"},            // no overflow mark: digits run on to the left
  };
  for (const auto& c : cases) {
    // A new screen for each case keeps the end of a longer earlier row out of the comparison.
    TextScreen s;
    PrintNumberAt(s, c.number, c.templ, 7, 7, 2, 1);
    EXPECT_EQ(RenderRowText(s, 2), c.expected) << c.templ;
  }
}

TEST(PrintNumberAt, KeepAttributeAndClipping) {
  TextScreen s;
  s.At(1, 1).attr = 30;
  s.At(1, 2).attr = 31;
  // Both colours are keepAttribute, so the characters change while cell 1, plain text, and cell 2,
  // in the field, keep the different attributes set above.
  PrintNumberAt(s, " 42", "A##", keepAttribute, keepAttribute, 1, 1);
  EXPECT_EQ(RenderRowText(s, 1), "A42");
  EXPECT_EQ(s.At(1, 1).attr, 30);
  EXPECT_EQ(s.At(1, 2).attr, 31);

  TextScreen t;
  const TextScreen blank = t;
  // The field ends in column 3, so 456 fills columns 1 to 3 and 123 would fall to the left of the
  // grid.
  PrintNumberAt(t, " 123456", "###", 7, 7, 1, 1);  // digits before cell 1 dropped
  EXPECT_EQ(RenderRowText(t, 1), "456");
  // "x" lands in column 76 and the field in columns 78 to 80; the " y" after it is cut off.
  PrintNumberAt(t, " 42", "x ### y", 7, 7, 25, 76);  // the end of the grid
  EXPECT_EQ(RenderRowText(t, 25), std::string(75, ' ') + "x  42");
  // Neither the dropped digits nor the cut-off text may turn up in another row. Rows 1 and 25 are
  // left out because they were printed on.
  for (int row = 2; row < 25; ++row) EXPECT_EQ(RenderRowText(t, row), RenderRowText(blank, row));
}

}  // namespace
}  // namespace catalox

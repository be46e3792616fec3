/*
 * Pins down how a single line of a list is classed and which values are read from it. ClassifyLine
 * is tried on both sides of its limits of length and column, with lines built by FileLine, which
 * sets name, size, date and description in their columns. The values are then checked for lines of
 * the fitting class, and the sizes are held against a second reading through Columns and
 * NumberReadFrom, so the quick and the general way cannot drift apart. PreviousClassAfter is
 * tested as the step that carries a class from one line to the next.
 */
#include "listing/line_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/list_lines.h"
#include "model/dates.h"
#include "model/number_format.h"

namespace catalox {
namespace {

using testing::FileLine;

// name becomes part of the test's name, so it has to be unique in the suite and made of letters,
// digits or underscores.
struct ClassCase {
  const char* name;
  std::string line;
  LineClass expected;
};

class Classification : public ::testing::TestWithParam<ClassCase> {};

TEST_P(Classification, GivesTheClassOfTheLine) {
  EXPECT_EQ(ClassifyLine(GetParam().line), GetParam().expected) << "[" << GetParam().line << "]";
}

// As wide as the name columns. A line that starts with them is a continuation from 34 characters
// on.
const std::string kTwelveBlanks(12, ' ');

// Many cases come in pairs around a limit. The description starts in column 33, so "Abc" makes a
// line of 35 characters and a file, and "Ab" one of 34 and no file. A header has 2 to 33
// characters: one blank is no header, two blanks are. The last case meets two rules, and the
// twelve leading blanks win over the totals text. The function at the end names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Classification,
    ::testing::Values(
        ClassCase{"OnlineFile", FileLine("ABCDEFGH.ZIP", "123456", "01/15/90", "Abc"), LineClass::OnlineFile},
        ClassCase{"OnlineShortName", FileLine("ABC.ZIP", "1", "01/15/90", "A tool"), LineClass::OnlineFile},
        ClassCase{"ThirtyFourCharactersIsNoFile", FileLine("ABCDEFGH.ZIP", "123456", "01/15/90", "Ab"),
                  LineClass::OtherLine},
        ClassCase{"Offline", FileLine("ABCDEFGH.ZIP", "OFFLINE", "01/15/90", "Abc"), LineClass::OfflineFile},
        ClassCase{"OfflineLowerCase", FileLine("ABCDEFGH.ZIP", "offline", "01/15/90", "Abc"),
                  LineClass::OtherLine},
        ClassCase{"OffDashLine", FileLine("ABCDEFGH.ZIP", "OFF-LINE", "01/15/90", "Abc"), LineClass::OtherLine},
        ClassCase{"SizeZero", FileLine("ABCDEFGH.ZIP", "0", "01/15/90", "Abc"), LineClass::OtherLine},
        ClassCase{"SizeNegative", FileLine("ABCDEFGH.ZIP", "-100", "01/15/90", "Abc"), LineClass::OtherLine},
        // sizes that are no plain digit run take the general number reading
        ClassCase{"SizeFraction", FileLine("ABCDEFGH.ZIP", "0.5", "01/15/90", "Abc"), LineClass::OnlineFile},
        ClassCase{"SizeWithExponent", FileLine("ABCDEFGH.ZIP", "1E2", "01/15/90", "Abc"), LineClass::OnlineFile},
        ClassCase{"SizeTooSmallToRead", FileLine("ABCDEFGH.ZIP", "1E-999", "01/15/90", "Abc"),
                  LineClass::OtherLine},
        ClassCase{"SizeMinusZero", FileLine("ABCDEFGH.ZIP", "-0", "01/15/90", "Abc"), LineClass::OtherLine},
        ClassCase{"SizeAfterTab", FileLine("ABCDEFGH.ZIP", "\t7", "01/15/90", "Abc"), LineClass::OnlineFile},
        ClassCase{"DashedDate", FileLine("ABCDEFGH.ZIP", "123456", "01-15-90", "Abc"), LineClass::OtherLine},
        ClassCase{"DotInColumnTen", FileLine("ABCDEFGHI.ZI", "123456", "01/15/90", "Abc"), LineClass::OtherLine},
        ClassCase{"Continuation34", kTwelveBlanks + std::string(22, 'd'), LineClass::ContinuationLine},
        ClassCase{"BlankLed33IsAHeader", kTwelveBlanks + std::string(21, 'd'), LineClass::SubjectHeader},
        ClassCase{"OneCharacter", "X", LineClass::OtherLine},
        ClassCase{"OneBlank", " ", LineClass::OtherLine},
        ClassCase{"TwoBlanks", "  ", LineClass::SubjectHeader},
        ClassCase{"Empty", "", LineClass::BlankLine},
        ClassCase{"Header33", std::string(33, 'H'), LineClass::SubjectHeader},
        ClassCase{"LongOther", std::string(34, 'H'), LineClass::OtherLine},
        ClassCase{"Totals", "  812 Files,  35261442 Bytes In Database", LineClass::TotalsLine},
        ClassCase{"TotalsWithThousandsComma", "1,812 Files, 35261442 Bytes In Database", LineClass::TotalsLine},
        ClassCase{"FilesPastColumn14", "Board has 1812 Files, 35261442 Bytes In Database", LineClass::OtherLine},
        ClassCase{"TotalsWrongEnd", "  812 Files,  35261442 Bytes in Database", LineClass::OtherLine},
        ClassCase{"BlankLedTotalsIsContinuation", kTwelveBlanks + "812 Files,  35261442 Bytes In Database",
                  LineClass::ContinuationLine}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

TEST(FileLineValues, SizeIsRoundedHalfToEvenAndDateIsADayNumber) {
  EXPECT_EQ(FileLineSize(FileLine("ABCDEFGH.ZIP", "123456", "01/15/90", "Abc")), 123456);
  // A half goes to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236, where rounding
  // halves up would give 1235 for the first.
  EXPECT_EQ(FileLineSize(FileLine("ABCDEFGH.ZIP", "1234.5", "01/15/90", "Abc")), 1234);
  EXPECT_EQ(FileLineSize(FileLine("ABCDEFGH.ZIP", "1235.5", "01/15/90", "Abc")), 1236);
  EXPECT_EQ(FileLineSize(FileLine("ABCDEFGH.ZIP", "2.5E3", "01/15/90", "Abc")), 2500);
  EXPECT_EQ(FileLineSize(FileLine("ABCDEFGH.ZIP", "+7", "01/15/90", "Abc")), 7);
  // Day numbers start with 1 on 01/01/80.
  EXPECT_EQ(FileLineDay(FileLine("A.ZIP", "10", "01/01/80", "Abc")), 1);
  // Month 13 gives kInvalidDay and does not roll over into January of the next year.
  EXPECT_EQ(FileLineDay(FileLine("A.ZIP", "10", "13/01/90", "Abc")), kInvalidDay);
}

// The size columns are read on quick paths when they hold a plain whole number; whatever
// they hold, the class and the size must be those the number read from them gives.
TEST(FileLineValues, SizesAgreeWithTheNumberReadFromTheColumns) {
  std::vector<std::string> sizes;
  // Grows one number by a digit at a time: "1", "11", "112" and so on up to "112345678", nine
  // digits, the width of columns 13-21. The bound also keeps 9 - digits.size() below from wrapping
  // round.
  for (std::string digits = "1"; digits.size() <= 9; digits += static_cast<char>('0' + digits.size() % 10)) {
    sizes.push_back(digits);                                // right-aligned, as lists write them
    sizes.push_back(digits + std::string(9 - digits.size(), ' '));  // left-aligned
  }
  // Fillings that are no plain whole number: zeros, signs, blanks inside or around, fractions,
  // exponents, a tab, trailing letters and the off-line word.
  for (const char* odd : {"        0", "000000000", "   00012 ", "  12 34  ", "       -5", "       +5",
                          "  1.5    ", "    2.5E3", "   1E-999", "\t   12345", "   12,345", "   12345x",
                          " 99999.99", "OFFLINE  ", "  OFFLINE", "         ", "     1 2 "})
    sizes.push_back(odd);
  for (const std::string& size : sizes) {
    ASSERT_LE(size.size(), 9U) << '[' << size << ']';  // a wider one would shift the date
    const std::string line = FileLine("ABCDEFGH.ZIP", size, "01/15/90", "Abc");
    // The expected value, read from the same nine columns without going through ClassifyLine or
    // FileLineSize.
    const double read = NumberReadFrom(Columns(line, 13, 21));
    const bool online = ClassifyLine(line) == LineClass::OnlineFile;
    // A line is an on-line file exactly when this number is above 0, so zeros, negative sizes and
    // text that reads as no number must all fall out.
    EXPECT_EQ(online, read > 0) << '[' << size << ']';
    // The size is compared for on-line files alone, since the other lines have no size to agree
    // on.
    if (online) {
      EXPECT_EQ(FileLineSize(line), RoundHalfEven(read)) << '[' << size << ']';
    }
  }
}

// The number before "Files" is passed over, even with a comma in it as in "1,812". 9876543210 does
// not fit in 32 bits, so the result has to be wider. A word where the number should be gives 0.
TEST(TotalsLineBytes, TakesTheNumberAfterTheFirstFilesWord) {
  EXPECT_EQ(TotalsLineBytes("  812 Files,  35261442 Bytes In Database"), 35261442);
  EXPECT_EQ(TotalsLineBytes("1,812 Files, 35261442 Bytes In Database"), 35261442);
  EXPECT_EQ(TotalsLineBytes("1,812 Files, 9876543210 Bytes In Database"), 9876543210);
  EXPECT_EQ(TotalsLineBytes("  812 Files, many Bytes In Database"), 0);
}

// The class kept for the next line is the current line's own, with one exception: a continuation
// after a file line, on line or off line, leaves the file's class standing, so a long description
// does not hide that a file came before. After a header the continuation counts as itself.
TEST(PreviousClassAfter, ContinuationOfAFileKeepsTheFileClass) {
  using C = LineClass;
  EXPECT_EQ(PreviousClassAfter(C::OnlineFile, C::ContinuationLine), C::OnlineFile);
  EXPECT_EQ(PreviousClassAfter(C::OfflineFile, C::ContinuationLine), C::OfflineFile);
  EXPECT_EQ(PreviousClassAfter(C::SubjectHeader, C::ContinuationLine), C::ContinuationLine);
  EXPECT_EQ(PreviousClassAfter(C::OnlineFile, C::BlankLine), C::BlankLine);
  EXPECT_EQ(PreviousClassAfter(C::OnlineFile, C::OtherLine), C::OtherLine);
}

// Columns count from 1 and both ends are included, so 2 to 4 of "ABCDEF" is "BCD". An end past the
// line is cut back, and a start past it gives an empty result.
TEST(Columns, GivesOnlyTheCharactersThatExist) {
  EXPECT_EQ(Columns("ABCDEF", 2, 4), "BCD");
  EXPECT_EQ(Columns("ABC", 2, 9), "BC");
  EXPECT_EQ(Columns("ABC", 4, 9), "");
}

}  // namespace
}  // namespace catalox

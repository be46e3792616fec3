/*
 * Runs lines through ReadFileFields, which finds name, size, date and description by words and not
 * by columns, and checks what is made of the result. The fields go on, with the same line, to
 * LayoutOf for the traits and to LaidOutLine for a line in the standard columns. A line that is
 * not file-like ends its case early. Where a line can be laid out again, the reader's own
 * ClassifyLine must take it as a file.
 */
#include "check/file_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "listing/line_class.h"
#include "listing/list_lines.h"

namespace catalox {
namespace {

using testing::FileLine;

// What a line read by its words gives: the fields, how it departs from the layout, and the
// line laid out again (empty: it cannot be).
struct FieldsCase {
  // GoogleTest shows this name for a failing case by way of PrintTo.
  const char* name;
  std::string line;
  bool fileLike;
  std::string fields;  // "NAME|size or OFFLINE|MM/DD/YYYY|description"
  std::uint32_t traits;
  std::string laidOut;
};

void PrintTo(const FieldsCase& c, std::ostream* out) { *out << c.name; }

// Numbers are written without leading zeros and the year as it was read, so "03/14/93" gives
// 3/14/93 and "3-4-1993" gives 3/4/1993. The description is found by its offset, which is valid
// only for the line the fields were read from.
std::string FieldsText(std::string_view line, const FileFields& f) {
  return std::string(f.name.text) + "|" + (f.size.offline ? "OFFLINE" : std::to_string(f.size.value)) + "|" +
         std::to_string(f.date.month) + "/" + std::to_string(f.date.day) + "/" + std::to_string(f.date.year) + "|" +
         std::string(line.substr(f.descriptionAt));
}

class ReadByWords : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ReadByWords, FindsTheFieldsWhereverTheyStandAndLaysTheLineOut) {
  const FieldsCase& c = GetParam();
  const std::optional<FileFields> fields = ReadFileFields(c.line);
  ASSERT_EQ(fields.has_value(), c.fileLike);
  if (!fields) return;
  EXPECT_EQ(FieldsText(c.line, *fields), c.fields);
  // The traits are compared as a whole set of bits, so one too many fails just as one too few
  // does.
  EXPECT_EQ(LayoutOf(c.line, *fields).traits, c.traits);
  const std::optional<std::string> laidOut = LaidOutLine(c.line, *fields);
  EXPECT_EQ(laidOut.value_or(""), c.laidOut);
  if (laidOut) {
    EXPECT_TRUE(IsFileLine(ClassifyLine(*laidOut))) << *laidOut;
  }
}

// In HandKept, "7,307" becomes 7307 and "3-4-1993" becomes 03/04/93 in the new line. A name of 12
// characters and a size of nine digits fill columns 1 to 21 with no blank between them, which is
// still the layout and gives no traits. "12,34" has a group of two digits, so it is no size and
// the line no file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadByWords,
    ::testing::Values(
        FieldsCase{"InTheLayout", FileLine("TELIX351.ZIP", "387214", "03/14/93", "Telix"), true,
                   "TELIX351.ZIP|387214|3/14/93|Telix", 0, FileLine("TELIX351.ZIP", "387214", "03/14/93", "Telix")},
        FieldsCase{"NameRunsIntoANineDigitSize", "TELIX351.ZIP123456789  03/14/93 1234 in the text", true,
                   "TELIX351.ZIP|123456789|3/14/93|1234 in the text", 0,
                   "TELIX351.ZIP123456789  03/14/93 1234 in the text"},
        FieldsCase{"HandKept", "  QM.ZIP  7,307  3-4-1993  Qmodem", true, "QM.ZIP|7307|3/4/1993|Qmodem",
                   kIndented | kDateDashes | kDateMissingZeros | kDateLongYear | kDateColumns | kSizeSeparators |
                       kSizeColumns | kShortLine,
                   FileLine("QM.ZIP", "7307", "03/04/93", "Qmodem")},
        FieldsCase{"BlankForTheDaysZero", FileLine("QM.ZIP", "1.234.567", "03/ 4/93", "Dots"), true,
                   "QM.ZIP|1234567|3/4/93|Dots", kDateMissingZeros | kSizeSeparators,
                   FileLine("QM.ZIP", "1234567", "03/04/93", "Dots")},
        FieldsCase{"DateFirstWithTheMonthsName", "DOOM.ZIP  10 Dec 93  2318844  Doom", true,
                   "DOOM.ZIP|2318844|12/10/93|Doom", kOtherOrder | kDateMonthName | kShortLine,
                   FileLine("DOOM.ZIP", "2318844", "12/10/93", "Doom")},
        FieldsCase{"OfflineInAnyCase", "A.ZIP Off-Line 10-MAR-1991", true, "A.ZIP|OFFLINE|3/10/1991|",
                   kDateMonthName | kDateLongYear | kOfflineSpelling | kOfflineColumns | kShortLine,
                   FileLine("A.ZIP", "OFFLINE", "03/10/91", "   ")},
        FieldsCase{"CannotBeLaidOut", "README 0 03/14/1975 no dot, no size, an old year", true,
                   "README|0|3/14/1975|no dot, no size, an old year", kDateLongYear | kDateColumns | kSizeColumns, ""},
        FieldsCase{"GroupsOfOtherLengths", "A.ZIP 12,34 03/14/93 Not a size", false, "", 0, ""},
        FieldsCase{"Prose", "Version 2.0 1234 01/01/93 is the last of the shareware series", false, "", 0, ""},
        FieldsCase{"TotalsLine", "  1,046 Files, 52814399 Bytes In Database", false, "", 0, ""}));

}  // namespace
}  // namespace catalox

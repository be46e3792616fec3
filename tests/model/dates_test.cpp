#include "model/dates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace catalox {
namespace {

struct DateCase {
  const char* text;
  std::int32_t expected;
};

TEST(DateToDayNumber, ValidDatesInEverySeparatorStyle) {
  const DateCase cases[] = {
      {"01-01-80", 1},
      {"01/01/1980", 1},
      {"12-31-1979", 0},
      {"03-01-1980", 61},
      {"01-01-1981", 367},
      {"03-01-84", 1522},   // 1984 is a leap year
      {"02-29-84", 1521},
      {"030184", 1522},     // no separators
      {"03.01.84", 1522},
      {"03-.01/.84", 1522},  // a "." may follow a "/" or "-"
      {"02-31-89", 3350},   // only the limits are checked: the same day as 03-03-89
      {"03-03-89", 3350},
      {"01-00-80", 0},      // day 00 is the day before the 1st
      {"12-31-99", 7305},
      {"01-01-00", 7306},   // two-digit 00-79 are 2000-2079
      {"01/01/2000", 7306},
      {"03-15-26", 16876},
      {"03/15/2026", 16876},
      {"12-31-79", 36525},  // 2079, the last two-digit year
      {"09-16-2069", 32767},
      {"09-17-2069", 32768},  // past the old 16-bit limit: no wrap
      {"01-01-1900", -29219},
      {"03-01-1900", -29159},  // 1900 counts as a leap year
      {"01-01-2101", 44197},
      {"01-01-19801", 1},   // characters after a four-digit year are not read
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(DateToDayNumber(c.text), c.expected) << c.text;
  }
}

TEST(DateToDayNumber, InvalidDates) {
  const char* cases[] = {
      "",           "13-01-89",   "12-32-89",   "12-31-1899", "00-15-89",  // month 00
      "1",          "12",         "12-",        "12-3",       "12-31",     "12-31-",
      "12-31-8",    "12-31-198",  "12-31-89/",  "AB-01-89",   "01-0A-89",  "  /  /  ",
      "01//01/89",  "01-01- 89",  "1-1-89",
  };
  for (const char* text : cases) {
    EXPECT_EQ(DateToDayNumber(text), kInvalidDay) << '"' << text << '"';
  }
}

// Lists pad a month or a day with a blank in place of its leading zero. A blank in any other
// place, or another character in the first place, keeps the date invalid.
TEST(DateToDayNumber, ABlankInPlaceOfALeadingZeroReadsAsZero) {
  const std::pair<const char*, const char*> padded[] = {
      {" 5/10/85", "05/10/85"}, {"12/ 3/91", "12/03/91"}, {" 1/ 1/80", "01/01/80"},
      {" 5-10-85", "05-10-85"}, {" 2/29/1984", "02/29/1984"}};
  for (const auto& [text, zeroed] : padded) {
    EXPECT_NE(DateToDayNumber(zeroed), kInvalidDay) << zeroed;
    EXPECT_EQ(DateToDayNumber(text), DateToDayNumber(zeroed)) << '"' << text << '"';
  }
  EXPECT_EQ(DateToDayNumber(" 1/ 1/80"), 1);
  const char* invalid[] = {"5 /10/85", "12/3 /91", "05/10/ 5", "05/10/8 ", " 0/10/85", "	5/10/85",
                           "_5/10/85", "12/	3/91", "  /10/85", "12/  /91"};
  for (const char* text : invalid) EXPECT_EQ(DateToDayNumber(text), kInvalidDay) << '"' << text << '"';
}

// MM/DD/YY, the form of every master-list date, is read on a path of its own; the same date
// with dashes takes the general one. Both must agree on every month, day and year, limits
// and invalid values included.
TEST(DateToDayNumber, SlashedDatesAgreeWithTheGeneralReading) {
  char slashed[] = "00/00/00";
  char dashed[] = "00-00-00";
  for (int month = 0; month <= 13; ++month)
    for (int day = 0; day <= 32; ++day)
      for (int year = 0; year <= 99; ++year) {
        for (char* text : {slashed, dashed}) {
          const int parts[] = {month, day, year};
          for (int k = 0; k < 3; ++k) {
            text[3 * k] = static_cast<char>('0' + parts[k] / 10);
            text[3 * k + 1] = static_cast<char>('0' + parts[k] % 10);
          }
        }
        ASSERT_EQ(DateToDayNumber(slashed), DateToDayNumber(dashed)) << slashed;
      }
  EXPECT_EQ(DateToDayNumber("03/01/84"), 1522);
  EXPECT_EQ(DateToDayNumber("0A/01/84"), kInvalidDay);
  EXPECT_EQ(DateToDayNumber("03/01/8 "), kInvalidDay);
}

TEST(DayNumberOf, ACalendarDateGivesTheDayNumberOfItsText) {
  EXPECT_EQ(DayNumberOf(1980, 1, 1), 1);
  EXPECT_EQ(DayNumberOf(1984, 3, 1), DateToDayNumber("03/01/84"));
  EXPECT_EQ(DayNumberOf(2026, 12, 22), DateToDayNumber("12/22/2026"));
  EXPECT_EQ(DayNumberOf(2026, 12, 23), DayNumberOf(2026, 12, 22) + 1);
  EXPECT_EQ(DayNumberOf(1899, 12, 31), DateToDayNumber("12-31-1899"));
  EXPECT_EQ(DayNumberOf(1899, 12, 31), kInvalidDay);
}

TEST(ClockDates, DayNumberAndShortTexts) {
  struct ClockCase {
    DateTime when;
    std::int32_t day;
    const char* shortDate;
    const char* timeOfDay;
  };
  const ClockCase cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 1, "01/01/80", "00:00:00"},
      {{2026, 3, 15, 9, 5, 7}, 16876, "03/15/26", "09:05:07"},
      {{2000, 2, 29, 23, 59, 59}, DateToDayNumber("02/29/00"), "02/29/00", "23:59:59"},
      {{1979, 12, 31, 12, 0, 0}, 0, "12/31/79", "12:00:00"},
      {{1899, 6, 1, 0, 0, 0}, kInvalidDay, "06/01/99", "00:00:00"},  // before 1900
  };
  for (const ClockCase& c : cases) {
    EXPECT_EQ(DayNumberOf(c.when), c.day) << c.shortDate;
    EXPECT_EQ(ShortDate(c.when), c.shortDate);
    EXPECT_EQ(TimeOfDay(c.when), c.timeOfDay);
  }
}

TEST(IsoDates, DayNumbersAsIsoDates) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"01/01/80", "1980-01-01"}, {"02/29/96", "1996-02-29"}, {"12/31/99", "1999-12-31"},
      {"01/01/00", "2000-01-01"}, {"12/22/26", "2026-12-22"}, {"12/31/79", "2079-12-31"},
  };
  char out[kIsoDateSize];
  for (const auto& [text, iso] : cases) {
    ASSERT_EQ(WriteIsoDate(out, DateToDayNumber(text)), kIsoDateSize) << text;
    EXPECT_EQ(std::string(out, kIsoDateSize), iso) << text;
  }
  EXPECT_EQ(WriteIsoDate(out, kInvalidDay), 0U);
  EXPECT_EQ(IsoDate(DateTime{2026, 1, 5, 23, 59, 0}), "2026-01-05");
}

TEST(IsoDates, DateTimesWithTheirOffsetFromUtc) {
  const std::vector<std::pair<DateTime, std::string>> cases = {
      {{2026, 12, 22, 10, 0, 0, 0}, "2026-12-22T10:00:00+00:00"},
      {{2026, 1, 5, 23, 59, 7, 60}, "2026-01-05T23:59:07+01:00"},
      {{1999, 6, 30, 0, 0, 59, -210}, "1999-06-30T00:00:59-03:30"},
      {{2030, 3, 1, 9, 5, 0, 345}, "2030-03-01T09:05:00+05:45"},
      {{2030, 3, 1, 9, 5, 0, -720}, "2030-03-01T09:05:00-12:00"},
  };
  for (const auto& [when, text] : cases) EXPECT_EQ(IsoDateTime(when), text);
  EXPECT_EQ(ClockTime(DateTime{2026, 1, 5, 7, 3, 9}), "07:03");
}

TEST(ClockDates, DirectoryDatesAndTimesBlankTheirLeadingZero) {
  const std::vector<std::pair<DateTime, std::string>> cases = {
      {{2026, 3, 5, 0, 7, 0}, " 3-05-26 12:07a"},  {{2025, 12, 31, 11, 59, 0}, "12-31-25 11:59a"},
      {{1999, 10, 1, 12, 0, 0}, "10-01-99 12:00p"}, {{2000, 1, 9, 13, 45, 0}, " 1-09-00  1:45p"},
  };
  for (const auto& [when, text] : cases) EXPECT_EQ(DirectoryDate(when) + " " + DirectoryTime(when), text);
}

}  // namespace
}  // namespace catalox

#include "listing/recent_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/list_lines.h"
#include "model/dates.h"

namespace catalox {
namespace {

using testing::FileLine;

// Dates of every two-digit year, months and days in and out of their limits, and dates in
// other forms, against windows of recent days around year ends, leap days, the turn of the
// century and the day number of a date that is none.
TEST(RecentDays, PassingOverOtherYearsFindsTheUploadsTheDayNumbersFind) {
  std::vector<std::string> dates;
  for (int year = 0; year < 100; ++year) {
    for (int month : {0, 1, 2, 3, 12, 13}) {
      for (int day : {0, 1, 28, 29, 31, 32}) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year);
        dates.push_back(date);
      }
    }
  }
  for (const char* odd : {" 5/10/85", "12/ 3/91", "1a/01/90", "01/01/9x", "  /  /  ", "99/99/99", "1-/01/90"})
    dates.push_back(odd);
  const std::vector<std::pair<std::string, std::string>> windows = {
      {"12/25/89", "01/06/90"}, {"02/28/92", "03/01/92"}, {"12/31/99", "01/01/00"},
      {"06/15/90", "07/16/90"}, {"01/01/80", "01/01/80"}, {"12/01/89", "12/31/89"}};  // "01/00/90" is 12/31/89
  std::vector<std::pair<std::int32_t, std::int32_t>> days;
  for (const auto& [first, last] : windows) days.emplace_back(DateToDayNumber(first), DateToDayNumber(last));
  days.emplace_back(kInvalidDay, DateToDayNumber("01/10/80"));  // a date that is none counts too
  days.emplace_back(DateToDayNumber("01/10/90"), DateToDayNumber("01/01/90"));  // no day at all
  for (const auto& [first, last] : days) {
    const RecentDays recent(first, last);
    for (const std::string& date : dates) {
      const std::string line = FileLine("ABC.ZIP", "1234", date, "An upload");
      ASSERT_EQ(recent.RecentDay(line), recent.RecentDayPlain(line)) << date << " from " << first << " to " << last;
    }
  }
  const RecentDays july(DateToDayNumber("07/01/90"), DateToDayNumber("07/16/90"));
  EXPECT_EQ(july.RecentDay(FileLine("A.ZIP", "1", "07/04/90", "x")), DateToDayNumber("07/04/90"));
  EXPECT_EQ(july.RecentDay(FileLine("A.ZIP", "1", "07/04/89", "x")), std::nullopt);
}

}  // namespace
}  // namespace catalox

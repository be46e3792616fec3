#include "listing/recent_days.h"

#include <string>

#include "listing/line_class.h"
#include "model/dates.h"

namespace catalox {

RecentDays::RecentDays(std::int32_t first, std::int32_t last) : first_(first), last_(last) {
  // A date that is no date reads as kInvalidDay: where that counts, every year may hold one.
  const bool invalidHolds = first <= kInvalidDay && kInvalidDay <= last;
  for (int year = 0; year < 100; ++year) {
    const std::string yy = {static_cast<char>('0' + year / 10), static_cast<char>('0' + year % 10)};
    // The days a six-digit date of the year can give: from "month 1, day 0" to December 31.
    const std::int32_t lowest = DateToDayNumber("01/00/" + yy);
    const std::int32_t highest = DateToDayNumber("12/31/" + yy);
    yearHolds_[static_cast<std::size_t>(year)] = invalidHolds || (highest >= first && lowest <= last);
  }
}

std::optional<std::int32_t> RecentDays::RecentDay(std::string_view line) const {
  const int year = FileLineYear(line);
  if (year >= 0 && !yearHolds_[static_cast<std::size_t>(year)]) return std::nullopt;
  return RecentDayPlain(line);
}

std::optional<std::int32_t> RecentDays::RecentDayPlain(std::string_view line) const {
  const std::int32_t day = FileLineDay(line);
  if (day < first_ || day > last_) return std::nullopt;
  return day;
}

}  // namespace catalox

// Which on-line files are recent uploads: those dated from the cutoff to the day after today.
// No file is uploaded later, so a later date is a wrong one (a two-digit 38 reads as 2038);
// tomorrow still counts, for a board whose clock runs a little behind a caller's upload stamp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace catalox {

class RecentDays {
 public:
  RecentDays(std::int32_t first, std::int32_t last);

  // The day number of a file line's date (columns 24 to 31) when it lies from first to last.
  // Most dates of a list lie in years that hold no such day, and a date in the list's own
  // form shows its year in two digits: those are passed over without a day number.
  std::optional<std::int32_t> RecentDay(std::string_view line) const;
  // The same from the day number of every date: the plain version.
  std::optional<std::int32_t> RecentDayPlain(std::string_view line) const;

 private:
  std::int32_t first_;
  std::int32_t last_;
  std::array<bool, 100> yearHolds_{};  // by a date's two-digit year: some day of it may be recent
};

}  // namespace catalox

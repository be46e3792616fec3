// catalox --check LIST: the list read with the reader's own pass, and a report of every
// line that is not read the way it looks, in the form compilers use
// ("MASTER.LST:57: warning: ..."), closed by one summary line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>


namespace catalox {

struct CheckResult {
  std::string report;  // the findings and the summary line, each ended by a line feed
  std::string error;   // why the list cannot be read, as one line; empty when it was read
  int status = 0;      // 0: no findings, 1: findings, 2: the list cannot be read
};

// Checks the list named as given (found without regard to case, as the reader finds it).
// todayDay: today's day number, for the dates later than tomorrow.
CheckResult CheckList(std::string_view name, std::int32_t todayDay);

}  // namespace catalox

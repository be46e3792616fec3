// catalox --check LIST: the list read with the reader's own pass, and a report of every
// line that is not read the way it looks, in the form compilers use
// ("MASTER.LST:57: warning: ..."), closed by one summary line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding_log.h"
#include "check/list_checker.h"
#include "listing/line_reader.h"
#include "listing/list_model.h"

namespace catalox {

struct CheckResult {
  std::string report;  // the findings and the summary line, each ended by a line feed
  std::string error;   // why the list cannot be read, as one line in the system's words; empty when it was read
  int status = 0;      // 0: no findings, 1: findings, 2: the list cannot be read
};

// Checks the list named as given (found without regard to case, as the reader finds it).
// todayDay: today's day number, for the dates later than tomorrow.
CheckResult CheckList(std::string_view name, std::int32_t todayDay);

// What a check of a list found, before it is put in words.
struct CheckOutcome {
  std::vector<ReportLine> report;  // the findings, folded
  ListTotals totals;
  std::int64_t lines = 0;
  std::int64_t findings = 0;
  std::string groups;  // the findings by group: "2 subjects not closed, 1 name listed twice"
};

// Checks the source: its layout in a first pass, the findings in the reader's pass, the line
// numbers shown as `shown` gives them. When the list cannot be read, why, in the system's
// words ("Permission denied"), or "stopped" when the program was asked to stop.
Expected<CheckOutcome, std::string> CheckSource(const ListSource& source, std::int32_t todayDay,
                                                const ShownLine& shown);

// "48 lines, 6 subjects, 19 files on line, 4 off line, 11,907,014 bytes".
std::string ListFigures(std::int64_t lines, const ListTotals& totals);

// A report line in the form compilers use, led by the name shown and ended by a line feed.
std::string ReportLineText(std::string_view shownName, const ReportLine& line);

}  // namespace catalox

// The list check: arbitrary bytes as a master list, checked as catalox --check checks it.
//
// Checked on every input: a list that exists is always read (status 0 or 1, no error); the
// report is made of lines in compiler form, each led by the list's name, with no control
// byte; it stays within its limit; the findings name lines of the list in order, after what
// is said of the list's layout first and before the rest on the list as a whole; the summary ends it, and its count of findings is 0 exactly when
// the status is 0.
#include <sstream>
#include <string>
#include <vector>

#include "check/finding_log.h"
#include "check/list_check.h"
#include "fuzz_support.h"
#include "model/dates.h"

namespace catalox::fuzz {
namespace {

constexpr const char* kListName = "LIST.LST";
const std::string kLead = std::string(kListName) + ":";

std::vector<std::string> ReportLines(const std::string& report) {
  Check(!report.empty() && report.back() == '\n', "the report ends with a line end");
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line number of a finding (0: one on the list as a whole).
std::int64_t FindingLine(const std::string& line) {
  Check(line.rfind(kLead, 0) == 0, "every line starts with the list's name");
  std::size_t at = kLead.size();
  std::int64_t number = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') number = number * 10 + (line[at++] - '0');
  // "LIST.LST:57: warning: ...", or without a line number "LIST.LST: warning: ...".
  if (number != 0) {
    Check(at < line.size() && line[at] == ':', "a line number is followed by a colon");
    ++at;
  }
  Check(line.compare(at, 10, " warning: ") == 0 || line.compare(at, 7, " note: ") == 0,
        "a finding is a warning or a note");
  return number;
}

}  // namespace
}  // namespace catalox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  const InWorkDirectory inWorkDirectory;
  Check(WriteWholeFile(kListName, std::string_view(reinterpret_cast<const char*>(data), size)),
        "the list is written");

  const CheckResult result = CheckList(kListName, DayNumberOf(2026, 12, 22));
  Check(result.error.empty() && (result.status == 0 || result.status == 1), "a list that exists is read");
  std::vector<std::string> lines = ReportLines(result.report);
  Check(lines.size() <= FindingLog::kMaxLines + 2, "the report stays within its limit");
  for (const std::string& line : lines)
    for (const char c : line)
      Check(static_cast<unsigned char>(c) >= 32 && c != 127, "the report holds no control byte");

  const std::string summary = lines.back();
  lines.pop_back();
  Check(summary.rfind(std::string(kListName) + ": ", 0) == 0, "the summary names the list");
  const std::string noFindings = ", 0 findings";
  const bool none = summary.size() >= noFindings.size() &&
                    summary.compare(summary.size() - noFindings.size(), noFindings.size(), noFindings) == 0;
  Check(none == (result.status == 0), "the status is 0 exactly when nothing was found");
  Check(none == lines.empty(), "findings are shown exactly when some were made");

  // The layout is said first, with a note on the first line it accounts for.
  std::size_t at = 0;
  if (!lines.empty() && FindingLine(lines[0]) == 0 && lines[0].find(": warning: most file lines are laid out") !=
                                                         std::string::npos) {
    Check(lines.size() > 1 && lines[1].find(": note: ") != std::string::npos, "a note follows the layout");
    at = 2;
  }
  std::int64_t previous = 0;
  bool wholeList = false;
  for (; at < lines.size(); ++at) {
    const std::int64_t number = FindingLine(lines[at]);
    if (number == 0) {
      wholeList = true;
      continue;
    }
    Check(!wholeList && number >= previous, "findings come in line order, the list's own last");
    previous = number;
  }
  return 0;
}

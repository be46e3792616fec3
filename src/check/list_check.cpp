#include "check/list_check.h"

#include <limits>
#include <vector>

#include "check/finding_log.h"
#include "check/list_checker.h"
#include "check/report_text.h"
#include "listing/line_reader.h"
#include "listing/reader_pass.h"
#include "listing/unread_tail.h"
#include "platform/files.h"
#include "platform/headless_host.h"

namespace catalox {
namespace {

constexpr int kBadFilename = 64;
constexpr std::size_t kNameLimit = 200;
// No file is dated this late, so the pass keeps no recent uploads: the check needs none.
constexpr std::int32_t kNoUploads = std::numeric_limits<std::int32_t>::max();

CheckResult Unreadable(std::string_view shownName, const std::string& why) {
  return {"", "catalox: " + std::string(shownName) + ": " + why + "\n", 2};
}

std::string ReportLineText(std::string_view shownName, const ReportLine& line) {
  std::string text(shownName);
  if (line.line != 0) text += ":" + std::to_string(line.line);
  text += line.note ? ": note: " : ": warning: ";
  return text + line.text + "\n";
}

std::string SummaryLine(std::string_view shownName, std::int64_t lines, const ListTotals& totals,
                        std::int64_t findings) {
  return std::string(shownName) + ": " + CountOf(lines, "line", "lines") + ", " +
         CountOf(totals.subjectCount, "subject", "subjects") + ", " +
         CountOf(totals.onlineCount, "file on line", "files on line") + ", " + Grouped(totals.offlineCount) +
         " off line, " + CountOf(totals.totalBytes, "byte", "bytes") + ", " +
         CountOf(findings, "finding", "findings") + "\n";
}

}  // namespace

CheckResult CheckList(std::string_view name, std::int32_t todayDay) {
  const std::string shownName = VisibleText(name, kNameLimit, HighBytes::AsTheyAre);
  if (name.find_first_of("*?") != std::string_view::npos) return Unreadable(shownName, DosErrorText(kBadFilename));
  // As the batch run does: a name that matches no file is "File not found".
  DosError error;
  if (!FileExists(name, error))
    return Unreadable(shownName, error.Flag() ? DosErrorText(error.Code()) : "File not found");
  LineReader reader;
  if (!reader.Open(name, error)) return Unreadable(shownName, DosErrorText(error.Code()));

  ListTables tables;
  FindingLog log;
  ListChecker checker(todayDay, log);
  HeadlessHost host;
  ReadSettings settings;
  settings.todayDay = todayDay;
  settings.cutoffDay = kNoUploads;
  switch (RunReaderPass(reader, tables, settings, host, checker)) {
    case PassEnd::Finished: break;
    case PassEnd::ReadFailed: return Unreadable(shownName, DosErrorText(ErrorNumberFromErrno(reader.ReadErrno())));
    case PassEnd::Stopped: return Unreadable(shownName, "stopped");
  }
  checker.Finish(tables);
  if (const std::optional<UnreadTail> unread = UnreadAfterCtrlZ(reader, ListSource{std::string(name), {}}, checker.Lines()))
    log.Add(unread->line, Finding{FindingKind::CtrlZBeforeEnd, UnreadTailText(*unread)});
  const std::int64_t findings = log.Count();
  CheckResult result;
  for (const ReportLine& line : log.Finish()) result.report += ReportLineText(shownName, line);
  result.report += SummaryLine(shownName, checker.Lines(), tables.totals, findings);
  result.status = findings > 0 ? 1 : 0;
  return result;
}

}  // namespace catalox

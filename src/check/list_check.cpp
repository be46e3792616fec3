/*
 * Checks one list in two passes and turns the result into a report with an exit status.
 * CheckSource first surveys the layout that the list's file lines share, then runs the reader's
 * own pass with a ListChecker watching, which words its findings into a FindingLog. CheckList does
 * this for a named list and writes out the finding lines, then the summary. The outcome is filled
 * only after the checker's Finish, since that call still adds findings.
 */
#include "check/list_check.h"

#include <limits>

#include "check/layout_survey.h"
#include "check/report_text.h"
#include "listing/master_list_read.h"
#include "listing/unread_tail.h"
#include "platform/files.h"
#include "platform/headless_host.h"

namespace catalox {
namespace {

constexpr std::size_t kNameLimit = 200;
// No file is dated this late, so the pass keeps no recent uploads: the check needs none.
constexpr std::int32_t kNoUploads = std::numeric_limits<std::int32_t>::max();

CheckResult Unreadable(std::string_view shownName, const std::string& why) {
  return {"", "catalox: " + std::string(shownName) + ": " + why + "\n", 2};
}

}  // namespace

std::string ReportLineText(std::string_view shownName, const ReportLine& line) {
  std::string text(shownName);
  if (line.line != 0) text += ":" + std::to_string(line.line);
  switch (line.severity) {
    case Severity::Warning:
      text += ": warning: ";
      break;
    case Severity::Note:
      text += ": note: ";
      break;
    case Severity::Fixed:
      text += ": fixed: ";
      break;
  }
  return text + line.text + "\n";
}

std::string ListFigures(std::int64_t lines, const ListTotals& totals) {
  return CountOf(lines, "line", "lines") + ", " + CountOf(totals.subjectCount, "subject", "subjects") + ", " +
         CountOf(totals.onlineCount, "file on line", "files on line") + ", " + Grouped(totals.offlineCount) +
         " off line, " + CountOf(totals.totalBytes, "byte", "bytes");
}

Expected<CheckOutcome, std::string> CheckSource(const ListSource& source, std::int32_t todayDay,
                                                const ShownLine& shown) {
  const Expected<ListLayout> layout = SurveyListLayout(source);
  if (!layout) return layout.Error().Reason();
  FindingLog log(Severity::Warning, FindingLabel);
  // The checker keeps a reference to the log, so the log is declared first and outlives it; the
  // layout is copied.
  ListChecker checker(todayDay, *layout, log, shown);
  HeadlessHost host;
  ReadSettings settings;
  settings.todayDay = todayDay;
  settings.cutoffDay = kNoUploads;
  const MasterListRead read = ReadMasterList(source, settings, host, checker);
  switch (read.outcome) {
    case ReadOutcome::Read: break;
    case ReadOutcome::OpenFailed:
    case ReadOutcome::ReadFailed: return read.error.Reason();
    case ReadOutcome::Stopped: return std::string("stopped");
  }
  // Closes the banner and the subject still open at the end of the list. The counts and group text
  // below would miss their findings if they were taken earlier.
  checker.Finish(read.tables);
  if (read.unread) checker.CutShort(read.unread->line, UnreadTailText(*read.unread));
  CheckOutcome outcome;
  outcome.totals = read.tables.totals;
  outcome.lines = checker.LinesRead();
  // Asks the log for its count, so it is read before log.Finish() hands over the report.
  outcome.findings = checker.Findings();
  outcome.groups = checker.GroupsText();
  outcome.report = log.Finish();
  return outcome;
}

CheckResult CheckList(std::string_view name, std::int32_t todayDay) {
  const std::string shownName = VisibleText(name, kNameLimit, HighBytes::AsTheyAre);
  if (name.find_first_of("*?") != std::string_view::npos)
    return Unreadable(shownName, DosError(DosCode::BadFilename).Reason());
  // As the batch run's log does: a name that is no regular file is named with the system's
  // reason ("No such file or directory", "Is a directory").
  if (const Expected<std::string> found = ResolveFileName(name); !found) return Unreadable(shownName, found.Error().Reason());
  // The empty ShownLine leaves line numbers as they are. The source gets the name as given, not
  // shownName, which is meant for display.
  const Expected<CheckOutcome, std::string> outcome = CheckSource(ListSource{std::string(name), std::nullopt}, todayDay, {});
  if (!outcome) return Unreadable(shownName, outcome.Error());
  CheckResult result;
  for (const ReportLine& line : outcome->report) result.report += ReportLineText(shownName, line);
  result.report += shownName + ": " + ListFigures(outcome->lines, outcome->totals) + ", " +
                   CountOf(outcome->findings, "finding", "findings") +
                   (outcome->groups.empty() ? "" : ": " + outcome->groups) + "\n";
  // Lines that only the layout note accounts for are findings too, so they alone give status 1.
  result.status = outcome->findings > 0 ? 1 : 0;
  return result;
}

}  // namespace catalox

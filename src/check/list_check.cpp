#include "check/list_check.h"

#include <limits>

#include "check/layout_survey.h"
#include "check/report_text.h"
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

std::string ReadError(const LineReader& reader) { return DosErrorText(ErrorNumberFromErrno(reader.ReadErrno())); }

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

bool CheckSource(const ListSource& source, std::int32_t todayDay, const ShownLine& shown, CheckOutcome& outcome,
                 std::string& error) {
  ListLayout layout;
  if (!SurveyListLayout(source, layout, error)) return false;
  LineReader reader;
  DosError openError;
  if (!reader.Open(source, openError)) {
    error = DosErrorText(openError.Code());
    return false;
  }
  ListTables tables;
  FindingLog log(Severity::Warning, FindingLabel);
  ListChecker checker(todayDay, layout, log, shown);
  HeadlessHost host;
  ReadSettings settings;
  settings.todayDay = todayDay;
  settings.cutoffDay = kNoUploads;
  switch (RunReaderPass(reader, tables, settings, host, checker)) {
    case PassEnd::Finished:
      break;
    case PassEnd::ReadFailed:
      error = ReadError(reader);
      return false;
    case PassEnd::Stopped:
      error = "stopped";
      return false;
  }
  checker.Finish(tables);
  if (const std::optional<UnreadTail> unread = UnreadAfterCtrlZ(reader, source, checker.Lines()))
    checker.CutShort(unread->line, UnreadTailText(*unread));
  outcome.totals = tables.totals;
  outcome.lines = checker.Lines();
  outcome.findings = checker.Findings();
  outcome.groups = checker.GroupsText();
  outcome.report = log.Finish();
  return true;
}

CheckResult CheckList(std::string_view name, std::int32_t todayDay) {
  const std::string shownName = VisibleText(name, kNameLimit, HighBytes::AsTheyAre);
  if (name.find_first_of("*?") != std::string_view::npos) return Unreadable(shownName, DosErrorText(kBadFilename));
  // As the batch run does: a name that matches no file is "File not found".
  DosError error;
  if (!FileExists(name, error))
    return Unreadable(shownName, error.Flag() ? DosErrorText(error.Code()) : "File not found");
  CheckOutcome outcome;
  std::string why;
  if (!CheckSource(ListSource{std::string(name), std::nullopt}, todayDay, {}, outcome, why))
    return Unreadable(shownName, why);
  CheckResult result;
  for (const ReportLine& line : outcome.report) result.report += ReportLineText(shownName, line);
  result.report += shownName + ": " + ListFigures(outcome.lines, outcome.totals) + ", " +
                   CountOf(outcome.findings, "finding", "findings") +
                   (outcome.groups.empty() ? "" : ": " + outcome.groups) + "\n";
  result.status = outcome.findings > 0 ? 1 : 0;
  return result;
}

}  // namespace catalox

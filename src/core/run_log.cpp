#include "core/run_log.h"

#include <optional>
#include <string>

#include "platform/files.h"

namespace catalox {

void LogUnreadableList(Host& host, std::string_view name, std::string_view screenText) {
  const std::string problem = ReadProblem(name);
  host.Log(std::string(name) + ": " + (problem.empty() ? std::string(screenText) : problem));
}

void LogListRead(Host& host, std::string_view name, const MasterListRead& read) {
  const std::string list(name);
  switch (read.outcome) {
    case ReadOutcome::Read: break;
    case ReadOutcome::Stopped: return;
    case ReadOutcome::OpenFailed: LogUnreadableList(host, name, DosErrorText(read.error.Code())); return;
    case ReadOutcome::ReadFailed: host.Log(list + ": " + SystemReason(read.error)); return;
  }
  if (read.unread)
    host.Log(list + ":" + std::to_string(read.unread->line) + ": warning: " + UnreadTailText(*read.unread));
  if (read.tables.totals.subjectCount == 0 && read.tables.totals.fileCount == 0)
    host.Log(list + ": no subject header and no file line: no listing is made from it");
}

void LogWriteOutcome(Host& host, DiskStore& store, std::string_view action,
                     const WriteOutcome& outcome) {
  const std::optional<ListingFailure> failure = store.TakeFailure();
  if (outcome.written || host.StopRequested()) return;
  if (failure) {
    host.Log(failure->target + ": not written: " + failure->reason);
  } else {
    host.Log(std::string(action) + ": " + outcome.errorText);
  }
}

}  // namespace catalox

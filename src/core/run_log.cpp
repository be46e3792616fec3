/*
 * Turns the outcome of reading the master list into lines of the host's log: a failure gives the
 * system's reason alone, while a completed reading can give two warnings, independent of each
 * other.
 */
#include "core/run_log.h"

#include <string>

namespace catalox {

void LogUnreadableList(Host& host, std::string_view name, const DosError& error) {
  host.Log(std::string(name) + ": " + error.Reason());
}

void LogListRead(Host& host, std::string_view name, const MasterListRead& read) {
  const std::string list(name);
  switch (read.outcome) {
    case ReadOutcome::Read: break;
    // A stopped reading leaves no line in the log, and its tables are not looked at.
    case ReadOutcome::Stopped: return;
    case ReadOutcome::OpenFailed:
    case ReadOutcome::ReadFailed: LogUnreadableList(host, name, read.error); return;
  }
  if (read.unread)
    host.Log(list + ":" + std::to_string(read.unread->line) + ": warning: " + UnreadTailText(*read.unread));
  if (read.tables.totals.subjectCount == 0 && read.tables.totals.fileCount == 0)
    host.Log(list + ": no subject header and no file line: no listing is made from it");
}

}  // namespace catalox

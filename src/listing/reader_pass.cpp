#include "listing/reader_pass.h"

#include <algorithm>
#include <string>

#include "listing/line_counting.h"
#include "listing/shared_pass.h"
#include "platform/processors.h"

namespace catalox {
namespace {

// The totals lines told to the observer, and the lines read now and then.
PassEnd QuietPass(LineReader& reader, LineCounting& counting, const ListTables& tables, Host& host,
                  PassObserver& observer) {
  const bool read = CountLines(
      reader, counting,
      [&](std::string_view line) { observer.LineHandled(line, LineClass::TotalsLine, counting.Progress(), tables); },
      [&] {
        observer.LineRead(counting.Progress(), reader);
        host.Pump();
        return !host.StopRequested();
      });
  if (!read) return PassEnd::Stopped;
  observer.LineRead(counting.Progress(), reader);
  return PassEnd::Finished;
}

// Threads a pass shares a list out on at most: beyond them the kernel's reads of the page
// cache gain little, and each thread's buffer adds to the memory a run needs.
constexpr unsigned kMostThreads = 8;

}  // namespace

ReadSettings ReadSettingsOf(const Settings& settings) {
  ReadSettings read;
  read.cutoffDay = settings.cutoffDay;
  read.todayDay = settings.todayDay;
  read.readDelayTicks = settings.readDelayTicks;
  read.sharing.threads = std::min(UsableProcessors(), kMostThreads);
  return read;
}

PassEnd RunReaderPass(LineReader& reader, ListTables& tables, NewListPlan& plan, const ReadSettings& settings,
                      Host& host, PassObserver& observer) {
  const PassObserver::Following following = observer.Follows();
  if (following != PassObserver::Following::EveryLine) {
    if (const std::optional<PassEnd> shared = SharedPass(reader, tables, plan, settings, host, observer)) return *shared;
  }
  LineCounting counting(tables, settings);
  const PassEnd end = following == PassObserver::Following::TotalsLines
                          ? QuietPass(reader, counting, tables, host, observer)
                          : FollowEveryLine(reader, counting, tables, host, observer);
  if (end == PassEnd::Stopped) return end;
  if (reader.ReadFailed()) return PassEnd::ReadFailed;
  plan = counting.Finish(reader);
  return PassEnd::Finished;
}

}  // namespace catalox

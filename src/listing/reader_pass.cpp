#include "listing/reader_pass.h"

#include <algorithm>
#include <string>

#include "listing/line_counting.h"
#include "listing/shared_pass.h"
#include "platform/processors.h"

namespace catalox {
namespace {

// Every line told to the observer, the host run between two lines.
PassEnd FollowedPass(LineReader& reader, LineCounting& counting, const ListTables& tables, Host& host,
                     PassObserver& observer) {
  std::uint64_t lineStart = reader.Consumed();
  std::string_view line;
  while (reader.NextLine(line)) {
    counting.Counted();
    observer.LineRead(counting.Progress(), reader);
    const LineClass lineClass = counting.Take(line, lineStart, reader);
    lineStart = reader.Consumed();
    observer.LineHandled(line, lineClass, counting.Progress(), tables);
    host.Pump();
    if (host.StopRequested()) return PassEnd::Stopped;
  }
  return PassEnd::Finished;
}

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

PassEnd RunReaderPass(LineReader& reader, ListTables& tables, const ReadSettings& settings,
                      Host& host, PassObserver& observer) {
  if (!observer.FollowsEveryLine()) {
    if (const std::optional<PassEnd> shared = SharedPass(reader, tables, settings, host, observer)) return *shared;
  }
  LineCounting counting(tables, settings);
  const PassEnd end = observer.FollowsEveryLine() ? FollowedPass(reader, counting, tables, host, observer)
                                                  : QuietPass(reader, counting, tables, host, observer);
  if (end == PassEnd::Stopped) return end;
  if (reader.ReadFailed()) return PassEnd::ReadFailed;
  counting.Finish(reader);
  return PassEnd::Finished;
}

}  // namespace catalox

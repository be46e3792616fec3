// The pass over the master list shared by the batch and the interactive reading: every line
// read, classified and counted into the tables and totals. The presentations watch it
// through a PassObserver and add only their screen work.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "model/host.h"

namespace catalox {

// What a reading takes from the settings.
struct ReadSettings {
  // Recent uploads are the on-line files dated from cutoffDay to the day after todayDay.
  std::int32_t cutoffDay = 0;
  std::int32_t todayDay = 0;
  std::int32_t readDelayTicks = 0;  // the interactive reading's pause after each line
};

ReadSettings ReadSettingsOf(const Settings& settings);

// The working values of a pass besides the tables and totals.
struct PassProgress {
  std::int64_t lineCount = 0;
  LineClass previousClass = LineClass::OtherLine;
  bool totalsSeen = false;
  std::int32_t subjectOnline = 0;
  std::int32_t subjectOffline = 0;
  std::int64_t subjectBytes = 0;
  std::int64_t lastFileSize = 0;

  // Files since the last header: the row counter of the file view.
  std::int32_t SubjectFiles() const { return subjectOnline + subjectOffline; }
};

class PassObserver {
 public:
  virtual ~PassObserver() = default;
  // A line has been read and counted, not yet classified.
  virtual void LineRead(const PassProgress& progress, const LineReader& reader) = 0;
  // The line's class work is done; `progress` and `tables` already hold its effect.
  virtual void LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                           const ListTables& tables) = 0;
};

enum class PassEnd {
  Finished,    // every line was read
  ReadFailed,  // a read failed part way: reader.ReadError() tells why
  Stopped,     // the host asked the program to end
};

// Resets the totals and reads the open file to its end; a pass that finishes also leaves
// the new list's plan in the tables. Records are written into the tables
// as they stand; a table grows by one entry at a time past its size. An on-line file is a
// recent upload when it is dated from cutoffDay to the day after todayDay.
PassEnd RunReaderPass(LineReader& reader, ListTables& tables, const ReadSettings& settings,
                      Host& host, PassObserver& observer);

}  // namespace catalox

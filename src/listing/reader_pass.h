// The pass over the master list shared by the batch and the interactive reading: every line
// read, classified and counted into the tables and totals. The presentations watch it
// through a PassObserver and add only their screen work.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "model/host.h"

namespace catalox {

// How a pass whose observer does not follow every line may share a large list out: in
// pieces of at least leastPiece bytes, read on up to `threads` threads at once. Any pass
// notes the first place where a later reading could cut the list in each stretch of
// placeStretch bytes (from the start of the list), as ListTables::cutPlaces.
struct PassSharing {
  unsigned threads = 1;  // 1: the list is read in one piece
  std::uint64_t leastPiece = 4 << 20;
  std::uint64_t placeStretch = 128 << 10;
};

// What a reading takes from the settings, and the processors it may use.
struct ReadSettings {
  // Recent uploads are the on-line files dated from cutoffDay to the day after todayDay.
  std::int32_t cutoffDay = 0;
  std::int32_t todayDay = 0;
  std::int32_t readDelayTicks = 0;  // the interactive reading's pause after each line
  PassSharing sharing;
};

// The settings' figures, and as many threads as there are processors to run them.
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

// A file line as the pass counted it: its class and the counts as it left them.
struct CountedFileLine {
  LineClass lineClass = LineClass::OtherLine;  // OnlineFile or OfflineFile
  PassProgress progress;
  ListTotals totals;
};

// What the pieces of a list before the last one left, for an observer that takes up the
// reading at the last piece as if it had followed every line before it.
struct PassSummary {
  PassProgress progress;       // as the last line before the last piece left it
  std::uint64_t consumed = 0;  // the bytes read before the last piece
  std::uint64_t length = 0;    // of the list
  // The last on-line and the last off-line file line before the last piece (those there
  // are), in the order they came.
  std::vector<CountedFileLine> lastFileLines;
};

class PassObserver {
 public:
  // How closely the observer follows the pass.
  enum class Following {
    // Told of every line as it is read; the host runs between two lines.
    EveryLine,
    // The same, but a large list may be read in pieces on several threads: while all but the
    // last piece are read the observer is told of the lines read now and then, then of what
    // they left (Resume), then of every line of the last piece. A totals line, a Ctrl-Z or a
    // failed read before the last piece has the list read in one piece after all.
    FromLastPiece,
    // Told of the totals lines alone and of the lines read now and then; the host runs after
    // the first line and then after every 64 KiB read. A large list may be read in pieces
    // on several threads; the totals lines are then told after the pieces are read.
    TotalsLines,
  };
  virtual ~PassObserver() = default;
  virtual Following Follows() const { return Following::EveryLine; }
  // A line has been read and counted, not yet classified.
  virtual void LineRead(const PassProgress& progress, const LineReader& reader) = 0;
  // The line's class work is done; `progress` and `tables` already hold its effect.
  virtual void LineHandled(std::string_view line, LineClass lineClass, const PassProgress& progress,
                           const ListTables& tables) = 0;
  // What the lines before the last piece left, for an observer that follows from the last
  // piece: told once, before the last piece's first line.
  virtual void Resume(const PassSummary& before) { (void)before; }
};

enum class PassEnd {
  Finished,    // every line was read
  ReadFailed,  // a read failed part way: reader.ReadError() tells why
  Stopped,     // the host asked the program to end
};

// Resets the totals and reads the open file to its end; a pass that finishes also leaves
// the new list's plan in `plan`. Records are written into the tables
// as they stand; a table grows by one entry at a time past its size. An on-line file is a
// recent upload when it is dated from cutoffDay to the day after todayDay. For an observer
// that allows it, a large list may be read in pieces on several threads (settings.sharing,
// shared_pass.h), with the same tables, totals and plan as one reading.
PassEnd RunReaderPass(LineReader& reader, ListTables& tables, NewListPlan& plan, const ReadSettings& settings,
                      Host& host, PassObserver& observer);

}  // namespace catalox

// ReadMasterList: the master list opened and read once by the reader pass, watched by a view
// that shows the reading as it goes, and what the reading makes. The batch and interactive
// presentations are such views (reading_screens/master_list_reader.h).
#pragma once

#include <cstdint>
#include <optional>

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "listing/reader_pass.h"
#include "listing/unread_tail.h"
#include "model/host.h"
#include "platform/dos_error.h"

namespace catalox {

enum class ReadOutcome {
  Read,        // the whole file was read
  OpenFailed,  // the file could not be opened: error says why
  ReadFailed,  // a read failed part way: the tables hold what was read, error says why
  Stopped,     // the program was asked to end during the pass
};

// What a reading makes: how it ended, the error of a failure, the tables and totals
// filled (after a failed read, with what was read), and what a Ctrl-Z left unread.
struct MasterListRead {
  ReadOutcome outcome = ReadOutcome::Read;
  DosError error;
  ListTables tables;
  NewListPlan newList;
  std::optional<UnreadTail> unread;  // what a Ctrl-Z before the end left unread
};

// The pass's observer, told besides when the pass begins and when the screen is to be shown.
class ReadingView : public PassObserver {
 public:
  // The list is open: the pass begins.
  virtual void Opened() {}
  // Draws what the lines put off: before the host shows the screen, and when the pass ends.
  virtual void Flush() {}
  // The lines read, as the pass told the view last.
  virtual std::int64_t LinesRead() const = 0;
};

// Opens the list and reads it with the view watching; a list that cannot be opened is not
// shown to the view at all. A reading that ends without a failure counts what a Ctrl-Z left.
MasterListRead ReadMasterList(const ListSource& list, const ReadSettings& settings, Host& host,
                              ReadingView& view);

}  // namespace catalox

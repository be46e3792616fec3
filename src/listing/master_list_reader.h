// ReadMasterList: one pass over the master list that fills the tables and the totals, with
// a batch and an interactive presentation around the same pass.
#pragma once

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "listing/reader_pass.h"
#include "listing/unread_tail.h"
#include "platform/files.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "ui/window_stack.h"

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
  std::optional<UnreadTail> unread;  // what a Ctrl-Z before the end left unread
};

// The batch presentation: line counter on row 7, the totals line on row 8.
MasterListRead ReadMasterListBatch(TextScreen& screen, Host& host, const ListSource& list,
                               const ReadSettings& settings);
// The interactive presentation: dashboard, file view, gauge, closing report, wait for Enter.
MasterListRead ReadMasterListInteractive(TextScreen& screen, Host& host, WindowStack& windows,
                                     const ListSource& list, const ReadSettings& settings);

}  // namespace catalox

// ReadMasterList: one pass over the master list that fills the tables and the totals, with
// a batch and an interactive presentation around the same pass.
#pragma once

#include <string>

#include "listing/list_model.h"
#include "platform/files.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "ui/window_stack.h"

namespace catalox {

// Everything a reading needs; the core owns it all.
struct ReadContext {
  TextScreen& screen;
  Host& host;
  WindowStack& windows;
  ListTables& tables;
  const Settings& settings;     // cutoffDay, todayDay and readDelayTicks
  const std::string& listFileName;
};

enum class ReadOutcome {
  Read,        // the whole file was read
  OpenFailed,  // the file could not be opened: error holds the number
  ReadFailed,  // a read failed part way: the tables hold what was read, error the number
  Stopped,     // the program was asked to end during the pass
};

// The batch presentation: line counter on row 7, the totals line on row 8.
ReadOutcome ReadMasterListBatch(ReadContext& context, DosError& error);
// The interactive presentation: dashboard, file view, gauge, closing report, wait for Enter.
ReadOutcome ReadMasterListInteractive(ReadContext& context, DosError& error);

}  // namespace catalox

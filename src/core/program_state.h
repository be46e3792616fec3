// The state of one run, owned by the core and passed down by reference: the screen and the
// host, the settings, the tables and totals, the colour schemes, the windows, the list in use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "listing/list_model.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "reading_screens/statistics_panel.h"
#include "ui/batch_log.h"
#include "ui/colour_scheme.h"
#include "ui/lock_indicators.h"
#include "ui/progress.h"
#include "ui/window_stack.h"

namespace catalox {

struct ProgramState {
  explicit ProgramState(Host& h) : host(h) { host.AttachScreen(screen); }
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Host& host;
  TextScreen screen;
  WindowStack windows;
  Settings settings;
  ListTables tables;
  NewListPlan newList;  // of the list in use

  bool colourDisplay = true;
  ColourScheme menuColours = kMenuColours;
  ColourScheme subjectMenuColours = kSubjectMenuColours;

  std::string commandLine;          // the command tail, in capitals
  std::vector<std::string> params;  // the tail split at "/" (batch mode)
  std::string listFileName;         // the master list in use; empty before the first
  BatchLog batchLog{screen};  // the batch run's rows of progress and messages
  Spinner spinner;            // its phase runs on from one writer to the next
  std::optional<StatisticsPanel> statistics;  // while the statistics window shows the panel
  int pickIndex = 0;          // the file pick list's highlight, kept between selections
  LockIndicators locks;       // the lock indicators last shown

  // 0 when everything asked for was done, 1 after a failure, 2 after a batch letter that
  // names no listing
  int exitStatus = 0;
};

}  // namespace catalox

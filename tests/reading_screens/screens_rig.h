// A reading rig whose readings are shown: the batch and the interactive presentations, with
// the windows the interactive one opens.
#pragma once

#include <string_view>

#include "listing/reader_rig.h"
#include "reading_screens/master_list_reader.h"
#include "ui/window_stack.h"

namespace catalox::testing {

class ScreensRig : public ReaderRig {
 public:
  ReadOutcome ShownBatch(std::string_view bytes) {
    WriteList(bytes);
    return Keep(ReadMasterListBatch(screen, host, Source(), ReadSettingsOf(settings)));
  }

  ReadOutcome Interactive(std::string_view bytes) {
    WriteList(bytes);
    return Keep(ReadMasterListInteractive(screen, host, windows, Source(), ReadSettingsOf(settings)));
  }

  WindowStack windows;
};

}  // namespace catalox::testing

// The statistics panel of the interactive run: the totals of the list in use, in window 1
// over rows 3-6, columns 10-71, for as long as the panel lives.
#pragma once

#include "listing/list_model.h"
#include "model/text_screen.h"
#include "ui/window_stack.h"

namespace catalox {

class StatisticsPanel {
 public:
  // Hides the cursor, opens the window and shows the totals in it.
  StatisticsPanel(WindowStack& windows, TextScreen& screen, const ListTotals& totals);

 private:
  ScopedWindow window_;
};

}  // namespace catalox

// The two presentations of ReadMasterList (listing/master_list_read.h): the same pass over
// the master list, shown as the batch run and as the interactive run show it.
#pragma once

#include "listing/list_model.h"
#include "listing/master_list_read.h"
#include "listing/reader_pass.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "ui/window_stack.h"

namespace catalox {

// The batch presentation: line counter on row 7, the totals line on row 8.
MasterListRead ReadMasterListBatch(TextScreen& screen, Host& host, const ListSource& list,
                               const ReadSettings& settings);
// The interactive presentation: dashboard, file view, gauge, closing report, wait for Enter.
MasterListRead ReadMasterListInteractive(TextScreen& screen, Host& host, WindowStack& windows,
                                     const ListSource& list, const ReadSettings& settings);

}  // namespace catalox

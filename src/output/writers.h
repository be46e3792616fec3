// The listings: the new master list, the subject-totals bulletins and the recent-uploads
// bulletins. Each writer has one file-writing path and two presentations.
#pragma once

#include <string>

#include "listing/list_model.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "ui/window_stack.h"

namespace catalox {

struct WriterContext {
  TextScreen& screen;
  Host& host;
  WindowStack& windows;
  const Settings& settings;
  ListTables& tables;  // the uploads writer reorders the uploads table
  const std::string& listFileName;
  int& spinnerTick;
};

// What became of a writer's files. On failure errorText is the message to show (the error
// text of the failed file call, or why the listing was refused) and no listing was changed.
struct WriteOutcome {
  bool written = false;
  std::string errorText;
};

enum class UploadOrder { ByDate = 0, ByName = 1 };

// Batch forms: write the progress line on row batchRow and raise it by one.
WriteOutcome WriteNewListBatch(WriterContext& context, int& batchRow);
WriteOutcome WriteSubjectBulletinsBatch(WriterContext& context, int& batchRow);
WriteOutcome WriteUploadBulletinsBatch(WriterContext& context, UploadOrder order, int& batchRow);

// Interactive forms: windows, status row, and the wait for Enter; a failure is shown in a
// message window.
WriteOutcome WriteNewListInteractive(WriterContext& context);
WriteOutcome WriteSubjectBulletinsInteractive(WriterContext& context);
WriteOutcome WriteUploadBulletinsInteractive(WriterContext& context, UploadOrder order);

}  // namespace catalox

// The listings: the new master list, the subject-totals bulletins and the recent-uploads
// bulletins. Each writer has one file-writing path and two presentations.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "platform/listing_store.h"
#include "ui/batch_log.h"
#include "ui/progress.h"
#include "ui/window_stack.h"

namespace catalox {

// Where a writer shows its work: the screen and host, the windows of its interactive form,
// and the spinner, whose phase runs on from one writer to the next.
struct WriterView {
  TextScreen& screen;
  Host& host;
  WindowStack& windows;
  Spinner& spinner;
};

// What the listings are made from and where they go.
struct ListingInput {
  const ListSource& list;    // names the listings; the new list reads it again
  const Settings& settings;  // the heading lines and the upload days' text
  ListTables& tables;        // the uploads writer reorders the uploads table
  const NewListPlan& newList;  // how the new list may copy the list's body
  ListingStore& store;       // files on disk, or memory
};

// What became of a writer's files. On failure errorText is the message to show (the error
// text of the failed file call, or why the listing was refused) and no listing was changed.
// For the sysop's log, listingError is the error of a listing file that could not be made
// or put in place, with the file's name, and listError that of the master list when it
// could not be read again.
struct WriteOutcome {
  bool written = false;
  std::string errorText;
  std::optional<DosError> listingError;
  std::optional<DosError> listError;

  static WriteOutcome Written() { return {true, {}, {}, {}}; }
  static WriteOutcome Failed(std::string text) { return {false, std::move(text), {}, {}}; }
  static WriteOutcome ListingFailed(DosError error) { return {false, error.Text(), std::move(error), {}}; }
  // The master list `name` could not be opened or read again.
  static WriteOutcome ListFailed(std::string_view name, DosError error) {
    error.path = std::string(name);
    return {false, error.Text(), {}, std::move(error)};
  }
};

// A listing that was not written, in the sysop's log: "MASTER.$$$: not written: Permission
// denied" when a listing file failed, "MASTER.LST: Permission denied" when the list could not
// be read again, else what the writer said, after the action's name when there is one
// ("/L: ..."). Nothing when the program is stopping.
void LogWriteOutcome(Host& host, std::string_view action, const WriteOutcome& outcome);

enum class UploadOrder { ByDate = 0, ByName = 1 };

// Batch forms: write the progress line on the log's row and move the log on by one.
WriteOutcome WriteNewListBatch(WriterView& view, const ListingInput& input, BatchLog& log);
WriteOutcome WriteSubjectBulletinsBatch(WriterView& view, const ListingInput& input, BatchLog& log);
WriteOutcome WriteUploadBulletinsBatch(WriterView& view, const ListingInput& input, UploadOrder order,
                                       BatchLog& log);

// Interactive forms: windows, status row, and the wait for Enter; a failure is shown in a
// message window.
WriteOutcome WriteNewListInteractive(WriterView& view, const ListingInput& input);
WriteOutcome WriteSubjectBulletinsInteractive(WriterView& view, const ListingInput& input);
WriteOutcome WriteUploadBulletinsInteractive(WriterView& view, const ListingInput& input, UploadOrder order);

}  // namespace catalox

// The listings: the new master list, the subject-totals bulletins and the recent-uploads
// bulletins. Each writer has one file-writing path and two presentations.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "listing/line_reader.h"
#include "listing/list_model.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "platform/listing_store.h"
#include "ui/window_stack.h"

namespace catalox {

// Where a writer shows its work: the screen and host, the windows of its interactive form,
// and the spinner's phase, which runs on from one writer to the next.
struct WriterView {
  TextScreen& screen;
  Host& host;
  WindowStack& windows;
  int& spinnerTick;
};

// What the listings are made from and where they go.
struct ListingInput {
  const ListSource& list;    // names the listings; the new list reads it again
  const Settings& settings;  // the heading lines and the upload days' text
  ListTables& tables;        // the uploads writer reorders the uploads table
  ListingStore& store;       // files on disk, or memory
};

// What became of a writer's files. On failure errorText is the message to show (the error
// text of the failed file call, or why the listing was refused) and no listing was changed;
// listingError is the error of a listing file that could not be made or put in place, with
// the file's name, for the sysop's log.
struct WriteOutcome {
  bool written = false;
  std::string errorText;
  std::optional<DosError> listingError;

  static WriteOutcome Written() { return {true, {}, {}}; }
  static WriteOutcome Failed(std::string text) { return {false, std::move(text), {}}; }
  static WriteOutcome ListingFailed(DosError error) { return {false, error.Text(), std::move(error)}; }
};

enum class UploadOrder { ByDate = 0, ByName = 1 };

// Batch forms: write the progress line on row batchRow and raise it by one.
WriteOutcome WriteNewListBatch(WriterView& view, const ListingInput& input, int& batchRow);
WriteOutcome WriteSubjectBulletinsBatch(WriterView& view, const ListingInput& input, int& batchRow);
WriteOutcome WriteUploadBulletinsBatch(WriterView& view, const ListingInput& input, UploadOrder order, int& batchRow);

// Interactive forms: windows, status row, and the wait for Enter; a failure is shown in a
// message window.
WriteOutcome WriteNewListInteractive(WriterView& view, const ListingInput& input);
WriteOutcome WriteSubjectBulletinsInteractive(WriterView& view, const ListingInput& input);
WriteOutcome WriteUploadBulletinsInteractive(WriterView& view, const ListingInput& input, UploadOrder order);

}  // namespace catalox

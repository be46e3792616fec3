#include "core/batch_driver.h"

#include <string>

#include "catalogue/catalogue_writer.h"
#include "core/configuration.h"
#include "core/program_titles.h"
#include "listing/master_list_reader.h"
#include "output/writer_presentation.h"
#include "output/writers.h"
#include "platform/output_file.h"
#include "model/text_layout.h"
#include "ui/colour_scheme.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

constexpr int kListErrorRow = 13;
constexpr int kListErrorColour = 15;
constexpr int kBadFilename = 64;

// A message about the list on row 13, centred.
void ShowListError(TextScreen& screen, std::string_view text) {
  PrintOnRow(screen, text, kListErrorRow, CentreColumn(text), kListErrorColour);
}

// Makes room for `rows` rows of log from batchRow on: when they would run past the last
// row, the log below the reader's rows scrolls up (the header stays) and batchRow with it.
void MakeRoom(TextScreen& screen, int& batchRow, int rows) {
  const int excess = batchRow + rows - 1 - kScreenRows;
  if (excess <= 0) return;
  ScrollRegionUp(screen, {kFirstBatchRow, 1, kScreenRows, kScreenColumns}, excess);
  ClearRegion(screen, {kScreenRows - excess + 1, 1, kScreenRows, kScreenColumns}, kPlainColour);
  batchRow -= excess;
}

// Checks and reads the master list; false, with the reason on row 13 unless the run was
// stopped, when no listing can be made from it.
bool ReadListForBatch(ProgramState& state) {
  DosError error;
  const bool wildcard = state.listFileName.find_first_of("*?") != std::string::npos;
  if (wildcard || !FileExists(state.listFileName, error)) {
    if (wildcard) error.number = kBadFilename;
    ShowListError(state.screen, error.Flag() ? DosErrorText(error.Code()) : "File not found");
    return false;
  }
  RemoveStaleTemporariesBeside(state.listFileName);
  MasterListRead read = ReadMasterListBatch(state.screen, state.host,
                                            ListSource{state.listFileName, {}},
                                            ReadSettingsOf(state.settings));
  state.tables = std::move(read.tables);
  error = read.error;
  switch (read.outcome) {
    case ReadOutcome::Read: break;
    case ReadOutcome::Stopped: return false;
    case ReadOutcome::OpenFailed:
    case ReadOutcome::ReadFailed:
      ShowListError(state.screen, DosErrorText(error.Code()));
      return false;
  }
  const ListTotals& totals = state.tables.totals;
  if (totals.subjectCount == 0 && totals.fileCount == 0) {
    ShowListError(state.screen, "No subjects or files in " + state.listFileName);
    return false;
  }
  return true;
}

struct ActionResult {
  WriteOutcome outcome;
  const char* message;
};

ActionResult RunAction(WriterView& view, const ListingInput& input, char letter, int& batchRow) {
  switch (letter) {
    case 'L': return {WriteNewListBatch(view, input, batchRow), "New File List Written to Disk!"};
    case 'D':
      return {WriteUploadBulletinsBatch(view, input, UploadOrder::ByDate, batchRow),
              "Uploads Lists Written!"};
    case 'N':
      return {WriteUploadBulletinsBatch(view, input, UploadOrder::ByName, batchRow),
              "Uploads (Name) List Written!"};
    case 'H':
      return {WriteCatalogueBatch(view, input, CatalogueKind::Html, batchRow), "HTML Page Written!"};
    case 'J':
      return {WriteCatalogueBatch(view, input, CatalogueKind::Json, batchRow),
              "JSON Catalogue Written!"};
    default: return {WriteSubjectBulletinsBatch(view, input, batchRow), "Subject Lists Written!"};
  }
}

// Runs the action of every known letter in tail order, each reported on its row; the
// closing message follows unless the run was stopped. False when a listing was not written.
bool RunBatchActions(ProgramState& state) {
  WriterView view{state.screen, state.host, state.windows, state.spinnerTick};
  const ListSource list{state.listFileName, {}};
  DiskStore store;
  const ListingInput input{list, state.settings, state.tables, store};
  bool allWritten = true;
  int batchRow = kFirstBatchRow;
  ShowCursor(state.screen, false);
  for (std::size_t i = 1; i < state.params.size(); ++i) {
    const char letter = BatchLetter(state.params[i]);
    if (letter == 0) continue;
    MakeRoom(state.screen, batchRow, 2);
    const ActionResult result = RunAction(view, input, letter, batchRow);
    if (state.host.StopRequested()) return false;
    allWritten = allWritten && result.outcome.written;
    ShowBatchLine(state.screen, result.outcome.written ? result.message : result.outcome.errorText,
                  batchRow);
    batchRow += 2;
  }
  MakeRoom(state.screen, batchRow, 1);
  const std::string completed = " File Processing Completed! ";
  PrintAt(state.screen, completed, batchRow, CentreColumn(completed) - 1, kStatusColour);
  return allWritten;
}

// After a configuration error the screen is cleared as the run ends; without a keyboard
// the error window stays, so that the screen left behind says what went wrong.
void EndAfterConfigurationError(ProgramState& state) {
  ShowCursor(state.screen, true);
  if (state.host.HasKeyboard()) {
    ClearScreen(state.screen);
  } else {
    MoveCursor(state.screen, 24, 1);
  }
}

}  // namespace

char BatchLetter(std::string_view piece) {
  const std::string_view trimmed = TrimRightBlanks(piece);
  if (trimmed.size() != 1) return 0;
  const char c = trimmed[0] >= 'a' && trimmed[0] <= 'z' ? static_cast<char>(trimmed[0] - 'a' + 'A')
                                                         : trimmed[0];
  return std::string_view("LDNSHJ").find(c) != std::string_view::npos ? c : 0;
}

void ShowBatchHeader(ProgramState& state) {
  TextScreen& s = state.screen;
  PrintOnRow(s, kBatchTitle, 1, CentreColumn(kBatchTitle), kPlainColour);
  int left = CentreColumn(kMakerNotice);
  PrintOnRow(s, kMakerNotice, 2, left - 1, kPlainColour);
  const std::string listPiece = state.params.empty() ? std::string() : state.params[0];
  PrintOnRow(s, "Input File:  " + listPiece, 4, left + 2, kPlainColour);
  PrintOnRow(s, "Parameters: ", 5, left + 2, kPlainColour);
  for (std::size_t i = 1; i < state.params.size(); ++i) {
    left += 3;
    PrintOnRow(s, "/" + state.params[i], 5, left + 13, kPlainColour);
  }
}

void RunBatch(ProgramState& state) {
  ShowBatchHeader(state);
  std::optional<Settings> settings =
      ReadConfiguration(state.screen, state.host, state.windows, ConfigurationMode::Batch);
  if (!settings) {
    state.exitStatus = 1;
    EndAfterConfigurationError(state);
    return;
  }
  state.settings = std::move(*settings);
  state.listFileName = std::string(TrimBlanks(state.params.empty() ? "" : state.params[0]));
  const bool done = ReadListForBatch(state) && RunBatchActions(state);
  state.exitStatus = done ? 0 : 1;
  MoveCursor(state.screen, 24, 1);
  ShowCursor(state.screen, true);
}

}  // namespace catalox

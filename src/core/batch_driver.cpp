#include "core/batch_driver.h"

#include <string>

#include "catalogue/catalogue_writer.h"
#include "core/configuration.h"
#include "core/program_titles.h"
#include "core/run_log.h"
#include "listing/master_list_reader.h"
#include "output/writer_presentation.h"
#include "output/writers.h"
#include "platform/files.h"
#include "platform/listing_store.h"
#include "platform/output_file.h"
#include "model/screen_text.h"
#include "model/text_layout.h"
#include "ui/colour_scheme.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

constexpr int kListErrorRow = 13;
constexpr int kListErrorColour = 15;

// A message about the list on row 13, centred.
void ShowListError(TextScreen& screen, std::string_view text) {
  PrintOnRow(screen, text, kListErrorRow, CentreColumn(text), kListErrorColour);
}

// Makes room for `rows` rows of log from batchRow on: when they would run past the last
// row, the log below the reader's rows scrolls up (the header stays) and batchRow with it.
// The rows that leave the screen are kept for the transcript.
void MakeRoom(ProgramState& state, int& batchRow, int rows) {
  TextScreen& screen = state.screen;
  const int excess = batchRow + rows - 1 - kScreenRows;
  if (excess <= 0) return;
  for (int row = kFirstBatchRow; row < kFirstBatchRow + excess; ++row)
    state.scrolledOffRows.push_back(RenderRowText(screen, row));
  ScrollRegionUp(screen, {kFirstBatchRow, 1, kScreenRows, kScreenColumns}, excess);
  ClearRegion(screen, {kScreenRows - excess + 1, 1, kScreenRows, kScreenColumns}, kPlainColour);
  batchRow -= excess;
}

// Why the list named cannot be read, on row 13 and in the log.
void RefuseList(ProgramState& state, const DosError& error) {
  const std::string text = error.Text();
  ShowListError(state.screen, text);
  const std::string& name = state.listFileName;
  if (name.empty()) {
    state.host.Log("no master list is named before the first \"/\"");
  } else if (name.find_first_of("*?") != std::string::npos) {
    state.host.Log(name + ": " + text + ": a pattern names no one list");
  } else {
    LogUnreadableList(state.host, name, error);
  }
}

// Checks and reads the master list; false, with the reason on row 13 and in the log unless
// the run was stopped, when no listing can be made from it.
bool ReadListForBatch(ProgramState& state) {
  if (state.listFileName.find_first_of("*?") != std::string::npos) {
    RefuseList(state, DosError(DosCode::BadFilename));
    return false;
  }
  if (const Expected<std::string> found = ResolveFileName(state.listFileName); !found) {
    RefuseList(state, found.Error());
    return false;
  }
  RemoveStaleTemporariesBeside(state.listFileName);
  MasterListRead read = ReadMasterListBatch(state.screen, state.host,
                                            ListSource{state.listFileName, {}},
                                            ReadSettingsOf(state.settings));
  LogListRead(state.host, state.listFileName, read);
  state.tables = std::move(read.tables);
  switch (read.outcome) {
    case ReadOutcome::Read: break;
    case ReadOutcome::Stopped: return false;
    case ReadOutcome::OpenFailed:
    case ReadOutcome::ReadFailed:
      ShowListError(state.screen, read.error.Text());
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
    MakeRoom(state, batchRow, 2);
    const ActionResult result = RunAction(view, input, letter, batchRow);
    if (state.host.StopRequested()) return false;
    LogWriteOutcome(state.host, std::string("/") + letter, result.outcome);
    allWritten = allWritten && result.outcome.written;
    ShowBatchLine(state.screen, result.outcome.written ? result.message : result.outcome.errorText,
                  batchRow);
    batchRow += 2;
  }
  MakeRoom(state, batchRow, 1);
  const std::string completed = " File Processing Completed! ";
  PrintAt(state.screen, completed, batchRow, CentreColumn(completed) - 1, kStatusColour);
  return allWritten;
}

// Names every piece of the tail after the list's name that names no listing; false when
// there was one. The screen skips them without a word.
bool LogUnknownPieces(ProgramState& state) {
  bool allKnown = true;
  for (std::size_t i = 1; i < state.params.size(); ++i) {
    if (BatchLetter(state.params[i]) != 0) continue;
    allKnown = false;
    state.host.Log("\"/" + std::string(TrimRightBlanks(state.params[i])) +
                   "\" names no listing (L, D, N, S, H or J): skipped");
  }
  return allKnown;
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

std::string BatchTranscript(const ProgramState& state) {
  std::string text;
  const auto add = [&text](std::string_view row) {
    text += row;
    text += '\n';
  };
  for (int row = 1; row < kFirstBatchRow; ++row) add(RenderRowText(state.screen, row));
  for (const std::string& row : state.scrolledOffRows) add(row);
  for (int row = kFirstBatchRow; row <= kScreenRows; ++row) add(RenderRowText(state.screen, row));
  return text;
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
  const bool allKnown = LogUnknownPieces(state);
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
  state.exitStatus = !done ? 1 : allKnown ? 0 : 2;
  MoveCursor(state.screen, 24, 1);
  ShowCursor(state.screen, true);
}

}  // namespace catalox

#include "core/batch_driver.h"

#include <string>

#include "catalogue/catalogue_writer.h"
#include "core/configuration.h"
#include "core/program_titles.h"
#include "core/run_log.h"
#include "model/text_layout.h"
#include "output/writers.h"
#include "platform/files.h"
#include "platform/listing_store.h"
#include "platform/output_file.h"
#include "reading_screens/master_list_reader.h"
#include "ui/batch_log.h"
#include "ui/colour_scheme.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

constexpr int kListErrorRow = 13;
constexpr int kListErrorColour = kBrightColour;

// A message about the list on row 13, centred.
void ShowListError(TextScreen& screen, std::string_view text) {
  PrintOnRow(screen, text, kListErrorRow, CentreColumn(text), kListErrorColour);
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
  state.newList = std::move(read.newList);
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

ActionResult RunAction(WriterView& view, const ListingInput& input, char letter, BatchLog& log) {
  switch (letter) {
    case 'L': return {WriteNewListBatch(view, input, log), "New File List Written to Disk!"};
    case 'D':
      return {WriteUploadBulletinsBatch(view, input, UploadOrder::ByDate, log), "Uploads Lists Written!"};
    case 'N':
      return {WriteUploadBulletinsBatch(view, input, UploadOrder::ByName, log), "Uploads (Name) List Written!"};
    case 'H': return {WriteCatalogueBatch(view, input, CatalogueKind::Html, log), "HTML Page Written!"};
    case 'J': return {WriteCatalogueBatch(view, input, CatalogueKind::Json, log), "JSON Catalogue Written!"};
    default: return {WriteSubjectBulletinsBatch(view, input, log), "Subject Lists Written!"};
  }
}

// Runs the action of every known letter in tail order, each reported on its row; the
// closing message follows unless the run was stopped. False when a listing was not written.
bool RunBatchActions(ProgramState& state) {
  WriterView view{state.screen, state.host, state.windows, state.spinner};
  const ListSource list{state.listFileName, {}};
  DiskStore store;
  const ListingInput input{list, state.settings, state.tables, state.newList, store};
  BatchLog& log = state.batchLog;
  bool allWritten = true;
  ShowCursor(state.screen, false);
  for (std::size_t i = 1; i < state.params.size(); ++i) {
    const char letter = BatchLetter(state.params[i]);
    if (letter == 0) continue;
    log.MakeRoom(2);
    const ActionResult result = RunAction(view, input, letter, log);
    if (state.host.StopRequested()) return false;
    LogWriteOutcome(state.host, std::string("/") + letter, result.outcome);
    allWritten = allWritten && result.outcome.written;
    log.Centred(result.outcome.written ? result.message : result.outcome.errorText);
    log.Advance(2);
  }
  log.MakeRoom(1);
  const std::string completed = " File Processing Completed! ";
  log.Text(completed, CentreColumn(completed) - 1, kStatusColour);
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
  state.batchLog = BatchLog(state.screen);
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

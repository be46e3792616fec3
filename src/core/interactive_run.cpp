#include "core/interactive_run.h"

#include "core/configuration.h"
#include "core/file_selection.h"
#include "core/run_log.h"
#include "model/keys.h"
#include "model/text_layout.h"
#include "output/single_subject.h"
#include "output/writers.h"
#include "platform/output_file.h"
#include "reading_screens/master_list_reader.h"
#include "ui/main_menu.h"
#include "ui/prompts.h"
#include "ui/status_rows.h"
#include "ui/vertical_menu.h"

namespace catalox {
namespace {

constexpr int kMainMenuWidth = 15;
constexpr int kMainMenuLowestRow = 22;
constexpr int kDescriptionEnd = 59;  // the description's columns on the status row

enum class ReadResult { Read, Failed, Stopped };

// Why a list that was read cannot be used; empty when it can. A list without a subject or a
// file gives no listing, as in batch mode.
std::string Unusable(ReadOutcome outcome, const DosError& error, const ProgramState& s,
                     const ListTables& read) {
  if (outcome != ReadOutcome::Read) return error.Text() + ": " + s.listFileName;
  if (read.totals.subjectCount == 0 && read.totals.fileCount == 0)
    return "No subjects or files in " + s.listFileName;
  return {};
}

// Reads the chosen list into fresh tables, which replace the old ones only when the list was
// read and can be used; otherwise an error window says why and waits for Enter.
ReadResult ReadChosenList(ProgramState& s) {
  RemoveStaleTemporariesBeside(s.listFileName);
  MasterListRead read = ReadMasterListInteractive(s.screen, s.host, s.windows,
                                                  ListSource{s.listFileName, {}},
                                                  ReadSettingsOf(s.settings));
  ListTables& fresh = read.tables;
  const DosError error = read.error;
  const ReadOutcome outcome = read.outcome;
  if (outcome == ReadOutcome::Stopped || s.host.StopRequested()) return ReadResult::Stopped;
  LogListRead(s.host, s.listFileName, read);
  const std::string failure = Unusable(outcome, error, s, fresh);
  if (failure.empty()) {
    s.tables = std::move(fresh);
    s.newList = std::move(read.newList);
    return ReadResult::Read;
  }
  const ScopedWindow window = ShowErrorWindow(s.windows, s.screen, kMessageWindow, 11, failure);
  ShowStatusText(s.screen, "List not used!   Press <Enter> to continue...");
  WaitForEnter(s.host);
  return ReadResult::Failed;
}

// Chooses a list and reads it, then shows the statistics of the list in use; a chosen list
// that cannot be read leaves the one before in use. False when the run is to end: the first
// selection was cancelled, or the program was asked to stop.
bool ChooseAndRead(ProgramState& s) {
  for (bool afterFailure = false;; afterFailure = true) {
    const std::string before = s.listFileName;
    SelectionContext selection{s.screen,   s.host,        s.windows,     s.locks,
                               s.settings, s.menuColours, s.commandLine};
    const SelectionStart start{before.empty() ? std::nullopt : std::optional<std::string>(before),
                               afterFailure, s.pickIndex};
    const Selected selected = SelectListFile(selection, start);
    s.pickIndex = selected.pickHighlight;
    const std::optional<std::string>& chosen = selected.list;
    if (s.host.StopRequested() || (!chosen && before.empty())) return false;
    if (!chosen) break;
    s.listFileName = *chosen;
    const ReadResult read = ReadChosenList(s);
    if (read == ReadResult::Stopped) return false;
    if (read == ReadResult::Read) break;
    s.listFileName = before;
  }
  s.statistics.emplace(s.windows, s.screen, s.tables.totals);
  return true;
}

// The writer of a menu action; nothing for the single subject and the actions that write
// nothing.
std::optional<WriteOutcome> RunWriter(WriterView& view, const ListingInput& input, MainAction action) {
  switch (action) {
    case MainAction::NewFileList: return WriteNewListInteractive(view, input);
    case MainAction::UploadsByDate: return WriteUploadBulletinsInteractive(view, input, UploadOrder::ByDate);
    case MainAction::UploadsByName: return WriteUploadBulletinsInteractive(view, input, UploadOrder::ByName);
    case MainAction::SubjectsList: return WriteSubjectBulletinsInteractive(view, input);
    default: return std::nullopt;
  }
}

void RunAction(ProgramState& s, MainAction action) {
  WriterView view{s.screen, s.host, s.windows, s.spinner};
  const ListSource list{s.listFileName, {}};
  DiskStore store;
  const ListingInput input{list, s.settings, s.tables, s.newList, store};
  if (action == MainAction::SingleSubject) {
    WriteSingleSubject(view, input, s.subjectMenuColours);
    return;
  }
  if (const std::optional<WriteOutcome> outcome = RunWriter(view, input, action))
    LogWriteOutcome(s.host, MainMenuItems()[static_cast<std::size_t>(MainMenuRow(action) - 1)], *outcome);
}

// The main menu between two passes: the highlighted row, and the row whose description
// stands on the status row (none after a pass, so that the next one writes it anew).
struct MainMenu {
  int choice = 0;
  int describedRow = 0;
};

// Writes the description of the row on the status row unless it is already there.
void ShowDescription(TextScreen& screen, MainMenu& menu) {
  if (menu.choice == menu.describedRow) return;
  if (const std::optional<MainAction> action = MainActionAt(menu.choice))
    ShowStatusText(screen, MainActionDescription(*action), kDescriptionEnd);
  menu.describedRow = menu.choice;
}

// One pass of the main menu, from drawing it to its removal: the highlight's description
// follows it on the status row while the clock runs. Gives the chosen action; Esc quits.
MainAction MenuPass(ProgramState& s, MainMenu& menu) {
  ShowStatusText(s.screen, "");
  ShowKeyHelp(s.screen);
  ShowCursor(s.screen, false);
  MoveCursor(s.screen, 8, CentreColumn("Uploads by  Date") - 1);
  VerticalMenu widget(s.screen, s.host, MainMenuItems(), kMainMenuWidth, s.menuColours,
                      kMainMenuLowestRow);
  widget.Draw(menu.choice);
  MenuState state = MenuState::Open;
  do {
    state = widget.Poll();
    ShowCursor(s.screen, false);
    menu.choice = state == MenuState::Escaped ? MainMenuRow(MainAction::Quit) : widget.Choice();
    ShowDescription(s.screen, menu);
  } while (state == MenuState::Open && !s.host.StopRequested());
  widget.Remove();
  menu.describedRow = -1;
  return MainActionAt(menu.choice).value_or(MainAction::Quit);
}

void EndRun(ProgramState& s) {
  s.statistics.reset();
  ShowCursor(s.screen, true);
  StopClock(s.host);
  ClearScreen(s.screen);
}

}  // namespace

void RunInteractive(ProgramState& s) {
  ArmClock(s.host, s.screen);
  std::optional<Settings> settings =
      ReadConfiguration(s.screen, s.host, s.windows, ConfigurationMode::Interactive);
  if (!settings) {
    s.exitStatus = 1;
    EndRun(s);
    return;
  }
  s.settings = std::move(*settings);
  MainMenu menu;
  bool running = ChooseAndRead(s);
  while (running && !s.host.StopRequested()) {
    const MainAction action = MenuPass(s, menu);
    if (action == MainAction::Quit || s.host.StopRequested()) break;
    if (action == MainAction::SelectNewList) {
      s.statistics.reset();
      running = ChooseAndRead(s);
      menu.choice = 0;
    } else {
      RunAction(s, action);
    }
  }
  EndRun(s);
}

}  // namespace catalox

#include "core/interactive_run.h"

#include "core/configuration.h"
#include "core/status_line.h"
#include "listing/file_selection.h"
#include "listing/master_list_reader.h"
#include "output/single_subject.h"
#include "output/writers.h"
#include "model/keys.h"
#include "platform/output_file.h"
#include "model/text_layout.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

enum MenuItem : int {
  NewFileList = 1,
  UploadsByDate = 3,
  UploadsByName = 4,
  SingleSubject = 6,
  SubjectsList = 8,
  SelectNewList = 10,
  QuitToDos = 12,
};

const char* ItemDescription(int item) {
  switch (item) {
    case NewFileList: return "Writes New Master List to Disk";
    case UploadsByDate: return "Creates Uploads BLT's sorted by Date";
    case UploadsByName: return "Creates Uploads BLT's sorted by Name";
    case SingleSubject: return "Displays Single Subject Menu";
    case SubjectsList: return "Creates Subject Totals BLT's";
    case SelectNewList: return "Select a different List File to Process";
    case QuitToDos: return "Quit Program and Return to DOS";
    default: return nullptr;
  }
}

// The list in use before a selection: a chosen list that cannot be read leaves it in use.
struct ListInUse {
  std::string listFileName;
  std::string currentListName;
  int listState;
};

enum class ReadResult { Read, Failed, Stopped };

// Why a list that was read cannot be used; empty when it can. A list without a subject or a
// file gives no listing, as in batch mode.
std::string Unusable(ReadOutcome outcome, const DosError& error, const ProgramState& s,
                     const ListTables& read) {
  if (outcome != ReadOutcome::Read) return DosErrorText(error.Code()) + ": " + s.listFileName;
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
  const std::string failure = Unusable(outcome, error, s, fresh);
  if (failure.empty()) {
    s.tables = std::move(fresh);
    return ReadResult::Read;
  }
  ShowErrorWindow(s.windows, s.screen, 2, 11, failure);
  ShowStatusText(s.screen, "List not used!   Press <Enter> to continue...");
  WaitForEnter(s.host);
  CloseWindow(s.windows, s.screen, 2);
  return ReadResult::Failed;
}

// Chooses a list and reads it when a new one was chosen, then shows the statistics of the
// list in use; false when the run is to end.
bool ChooseAndRead(ProgramState& s) {
  for (bool afterFailure = false;; afterFailure = true) {
    const ListInUse before{s.listFileName, s.currentListName, s.listState};
    SelectionContext selection{s.screen,       s.host,      s.windows,     s.menu,
                               s.locks,        s.settings,  s.menuColours, s.commandLine,
                               s.listFileName, s.listState, s.pickIndex,   afterFailure};
    SelectInputFile(selection, s.currentListName, s.startStatus);
    if (s.startStatus == 2 || s.host.StopRequested()) return false;
    if (s.listState != NewListChosen) break;
    const ReadResult read = ReadChosenList(s);
    if (read == ReadResult::Stopped) return false;
    if (read == ReadResult::Read) break;
    s.listFileName = before.listFileName;
    s.currentListName = before.currentListName;
    s.listState = before.listState;
  }
  ShowStatistics(s);
  return true;
}

void RunAction(ProgramState& s, int item) {
  WriterView view{s.screen, s.host, s.windows, s.spinnerTick};
  const ListSource list{s.listFileName, {}};
  DiskStore store;
  const ListingInput input{list, s.settings, s.tables, store};
  switch (item) {
    case NewFileList: WriteNewListInteractive(view, input); break;
    case UploadsByDate: WriteUploadBulletinsInteractive(view, input, UploadOrder::ByDate); break;
    case UploadsByName: WriteUploadBulletinsInteractive(view, input, UploadOrder::ByName); break;
    case SubjectsList: WriteSubjectBulletinsInteractive(view, input); break;
    case SingleSubject: {
      SingleSubjectContext single{s.screen,     s.host,   s.windows,      s.menu,
                                  s.settings,   s.tables, s.listFileName, s.subjectMenuColours,
                                  s.spinnerTick};
      WriteSingleSubject(single);
      break;
    }
    default: break;
  }
}

// The menu's item and protocol state, kept from one pass to the next.
struct MainMenu {
  std::vector<std::string> items = MainMenuItems();
  int choice = 0;
  int action = kMenuDraw;
};

// One pass of the main menu, from drawing it to its removal: the highlight's description
// follows it on the status row while the clock runs. Gives the chosen item; Esc is item 12.
int MenuPass(ProgramState& s, MainMenu& menu) {
  ShowStatusText(s.screen, "");
  ShowKeyHelp(s.screen);
  ShowCursor(s.screen, false);
  MoveCursor(s.screen, 8, CentreColumn("Uploads by  Date") - 1);
  std::string key;
  do {
    int maxRow = 22;
    VERTMENU(s.menu, s.screen, s.host, menu.items, menu.choice, 15, maxRow, key, menu.action,
             s.menuColours);
    ShowCursor(s.screen, false);
    if (key == keys::Esc) menu.choice = QuitToDos;
    ShowItemDescription(s.screen, menu.choice, s.describedItem);
  } while (menu.action != kMenuChosen && !s.host.StopRequested());
  int maxRow = 20;
  int remove = kMenuRemove;
  std::string ignored;
  VERTMENU(s.menu, s.screen, s.host, menu.items, menu.choice, 15, maxRow, ignored, remove,
           s.menuColours);
  s.describedItem = -1;
  return menu.choice;
}

void CloseStatistics(ProgramState& s) {
  if (!s.statsWindowOpen) return;
  CloseWindow(s.windows, s.screen, 1);
  s.statsWindowOpen = false;
}

void EndRun(ProgramState& s) {
  CloseStatistics(s);
  ShowCursor(s.screen, true);
  StopClock(s);
  ClearScreen(s.screen);
}

}  // namespace

std::vector<std::string> MainMenuItems() {
  return {"New File List",
          "-",
          "Uploads by Date",
          "Uploads by Name",
          "-",
          "Single Subject",
          "-",
          "Subjects List",
          "-",
          "Select New List",
          "-",
          "Quit to DOS"};
}

void ShowItemDescription(TextScreen& screen, int item, int& describedItem) {
  if (item == describedItem) return;
  if (const char* text = ItemDescription(item)) ShowStatusText(screen, text, 59);
  describedItem = item;
}

void RunInteractive(ProgramState& s) {
  ArmClock(s);
  ReadConfiguration(s, ConfigurationMode::Interactive);
  if (s.startStatus != 0) {
    s.exitStatus = 1;
    EndRun(s);
    return;
  }
  MainMenu menu;
  bool running = ChooseAndRead(s);
  while (running && !s.host.StopRequested()) {
    const int item = MenuPass(s, menu);
    if (item == QuitToDos || s.host.StopRequested()) break;
    if (item == SelectNewList) {
      CloseStatistics(s);
      running = ChooseAndRead(s);
      menu.choice = 0;
      menu.action = kMenuDraw;
    } else {
      RunAction(s, item);
    }
  }
  EndRun(s);
}

}  // namespace catalox

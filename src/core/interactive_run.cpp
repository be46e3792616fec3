#include "core/interactive_run.h"

#include "core/configuration.h"
#include "core/status_line.h"
#include "listing/file_selection.h"
#include "listing/master_list_reader.h"
#include "listing/single_subject.h"
#include "output/writers.h"
#include "support/keys.h"
#include "support/text_layout.h"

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

WriterContext Writers(ProgramState& s) {
  return WriterContext{s.screen, s.host, s.windows, s.settings, s.tables, s.listFileName, s.spinnerTick};
}

// Chooses a list and reads it when a new one was chosen; false when the run is to end.
bool ChooseAndRead(ProgramState& s) {
  SelectionContext selection{s.screen,      s.host,        s.windows,      s.menu,
                             s.locks,       s.settings,    s.menuColours,  s.commandLine,
                             s.listFileName, s.listState,  s.pickIndex};
  SelectInputFile(selection, s.currentListName, s.startStatus);
  if (s.startStatus == 2 || s.host.StopRequested()) return false;
  if (s.listState != SelectionCancelled) {
    CreateTables(s.tables);
    ReadContext reading{s.screen, s.host, s.windows, s.tables, s.settings, s.listFileName};
    DosError error;
    const ReadOutcome outcome = ReadMasterListInteractive(reading, error);
    if (outcome == ReadOutcome::Stopped) return false;
  }
  ShowStatistics(s);
  return true;
}

void RunAction(ProgramState& s, int item) {
  WriterContext writers = Writers(s);
  switch (item) {
    case NewFileList: WriteNewListInteractive(writers); break;
    case UploadsByDate: WriteUploadBulletinsInteractive(writers, UploadOrder::ByDate); break;
    case UploadsByName: WriteUploadBulletinsInteractive(writers, UploadOrder::ByName); break;
    case SubjectsList: WriteSubjectBulletinsInteractive(writers); break;
    case SingleSubject: {
      SingleSubjectContext single{s.screen,   s.host,         s.windows,
                                  s.menu,     s.settings,     s.tables,
                                  s.listFileName, s.subjectMenuColours, s.spinnerTick};
      WriteSingleSubject(single);
      break;
    }
    default: break;
  }
}

// One pass of the main menu, from drawing it to its removal; returns the chosen item and
// whether it was left with Esc.
int MenuPass(ProgramState& s, std::vector<std::string>& items, int& choice, int& action,
             bool& escaped) {
  PrintAt(s.screen, std::string(80, ' '), 25, 1, 112);
  PrintAt(s.screen, KeyHelpText(), 25, 61, 112);
  ShowCursor(s.screen, false);
  MoveCursor(s.screen, 8, CentreColumn("Uploads by  Date") - 1);
  std::string key;
  do {
    int maxRow = 22;
    VERTMENU(s.menu, s.screen, s.host, items, choice, 15, maxRow, key, action, s.menuColours);
    ShowCursor(s.screen, false);
    if (key == keys::Esc) choice = QuitToDos;
    ShowItemDescription(s.screen, choice, s.describedItem);
    if (s.host.StopRequested()) break;
  } while (action != 4);
  int maxRow = 20;
  int remove = 5;
  std::string ignored;
  VERTMENU(s.menu, s.screen, s.host, items, choice, 15, maxRow, ignored, remove, s.menuColours);
  s.describedItem = -1;
  escaped = key == keys::Esc;
  return choice;
}

void EndRun(ProgramState& s) {
  if (s.statsWindowOpen) {
    CloseWindow(s.windows, s.screen, 1);
    s.statsWindowOpen = false;
  }
  ShowCursor(s.screen, true);
  StopClock(s);
  ClearScreen(s.screen);
}

}  // namespace

std::vector<std::string> MainMenuItems() {
  return {"New File List",  "-", "Uploads by Date", "Uploads by Name", "-", "Single Subject", "-",
          "Subjects List",  "-", "Select New List", "-", "Quit to DOS"};
}

void ShowItemDescription(TextScreen& screen, int item, int& describedItem) {
  if (item == describedItem) return;
  if (const char* text = ItemDescription(item)) {
    PrintAt(screen, std::string(59, ' '), 25, 1, 112);
    PrintAt(screen, text, 25, 1, 112);
  }
  describedItem = item;
}

void RunInteractive(ProgramState& s) {
  ArmClock(s);
  ReadConfiguration(s, ConfigurationMode::Interactive);
  if (s.startStatus != 0) {
    EndRun(s);
    return;
  }
  std::vector<std::string> items = MainMenuItems();
  bool running = ChooseAndRead(s);
  int choice = 0;
  int action = 1;
  while (running && !s.host.StopRequested()) {
    bool escaped = false;
    const int item = MenuPass(s, items, choice, action, escaped);
    if (escaped || item == QuitToDos || s.host.StopRequested()) break;
    if (item == SelectNewList) {
      if (s.statsWindowOpen) {
        CloseWindow(s.windows, s.screen, 1);
        s.statsWindowOpen = false;
      }
      running = ChooseAndRead(s);
      choice = 0;
      action = 1;
      continue;
    }
    RunAction(s, item);
  }
  EndRun(s);
}

}  // namespace catalox

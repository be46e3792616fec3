// The interactive run as the operator meets it: a whole program on the scripted host in a
// board's directory, driven by a script of keys, with the screens at its pauses and the files
// it wrote compared with batch mode's.
#include "core/interactive_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/startup.h"
#include "core_rig.h"
#include "model/keys.h"
#include "support/pause_script.h"

namespace catalox::testing {
namespace {

namespace fs = std::filesystem;

// The scripted host, keeping the screen as it stood when the clock was stopped: the last
// moment of an interactive run before its screen is cleared.
class RecordingHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  // Keeps the address and not a copy, so that the later snapshot shows what has been drawn since.
  // The screen has to outlive its use here.
  void AttachScreen(const TextScreen& screen) override {
    shown_ = &screen;
    ScriptedHost::AttachScreen(screen);
  }
  // An empty hook is what stops the clock. The copy is made before the call is passed on, and only
  // if a screen was attached; a second stop would replace the first copy.
  void SetSecondHook(std::function<void()> hook) override {
    if (!hook && shown_ != nullptr) beforeClockStopped = *shown_;
    ScriptedHost::SetSecondHook(std::move(hook));
  }
  TextScreen beforeClockStopped;

 private:
  const TextScreen* shown_ = nullptr;
};

std::string RowOf(const TextScreen& screen, int row) { return RenderRowText(screen, row); }


// The main menu's box stands from row 8, column 31: item n on row 8 + n, the bar from
// column 32 on.
int MenuBar(const TextScreen& screen, int item) { return screen.At(8 + item, 33).attr; }

const std::string kMenuItemOne = "Writes New Master List to Disk";

// Counts in screen cells, not bytes: the shade character takes three bytes in UTF-8, so Shade(10)
// is a string of 30 bytes.
std::string Shade(int cells) {
  std::string text;
  for (int i = 0; i < cells; ++i) text += "\u2592";
  return text;
}

// The text of a message window centred on it, as it stands on its row.
std::string BoxText(const TextScreen& screen, int row, const std::string& text) {
  // CentreColumn gives the column of the window's left frame, and the text starts two columns
  // further on. The width comes from the byte count, so this works for ASCII messages only.
  return TrimmedCells(screen, row, CentreColumn(text) + 2, static_cast<int>(text.size()));
}

// A second list: one subject of two files and its totals.
std::string OtherList() {
  // The sizes agree with the totals line, 4000 + 500 = 4500. Names, subject and counts all differ
  // from those of SmallList, so a test can tell which of the two lists is in use.
  const char* head = "                  Another list of the Test Board";
  std::string bytes;
  for (const char* line :
       {head, "", "", "", "", head, "", "", "Other Stuff",
        "FOUR.ZIP         4000  12/21/26 Fourth file", "FIVE.ZIP          500  12/01/26 Fifth file",
        "", "      2 Files, 4500 Bytes In Database"})
    bytes += std::string(line) + "\r\n";
  return bytes;
}

class InteractiveRunTest : public CoreTestOn<RecordingHost> {
 protected:
  // Every test starts with the list of SmallList as MASTER.LST: two subjects and three files, one
  // of them off line. A test that needs other contents writes over it before it calls Play.
  void SetUp() override {
    CoreTestOn<RecordingHost>::SetUp();
    MakeFile("KRB11.CNF", kGoodConfiguration);
    MakeFile("MASTER.LST", SmallList());
  }

  // Runs the program with the tail through the pauses; the screens at the pauses are kept.
  int Play(const std::string& tail, std::vector<Pause> pauses) {
    // The script has to be in place before the program starts, because RunProgram returns only
    // when the run is over and takes all its keys on the way.
    PauseScript script(host, state.screen, std::move(pauses));
    const int status = RunProgram(state, tail);
    screens = script.Screens();
    // The two checks catch both ways in which script and program can part: Finished fails if the
    // run ended with pauses left over, StopRequested if the run wanted more keys than the script
    // had.
    EXPECT_TRUE(script.Finished()) << "the run ended before its last pause";
    EXPECT_FALSE(host.StopRequested()) << "the run waited past its script";
    return status;
  }

  // Pauses count from 0, and each screen is the one that stood before that pause's own keys were
  // played. What a key brought about is therefore seen at the next pause.
  const TextScreen& At(std::size_t pause) const { return screens.at(pause); }

  // The listings of batch mode for the tail, run on a copy of the board in a directory of
  // their own; the bytes of each named file.
  std::vector<std::string> BatchFiles(const std::string& tail,
                                      const std::vector<std::string>& names) {
    // The program works on names relative to the working directory, which belongs to the whole
    // process. It is remembered here and set back before the return, so that the caller's relative
    // names mean the same files again.
    const fs::path here = fs::current_path();
    fs::create_directory("batch");
    // The iterator does not go into subdirectories, and the test for regular files passes over
    // "batch" itself, which already lies in the directory being copied.
    for (const auto& entry : fs::directory_iterator(here))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), here / "batch" / entry.path().filename());
    fs::current_path("batch");
    // The listings carry the date of the run, as in "Compiled  12/22/26", so the batch run needs
    // the same day as the interactive one or the bytes would differ.
    ScriptedHost batchHost{DateTime{2026, 12, 22, 10, 0, 0}};
    ProgramState batch(batchHost);
    // EXPECT and not ASSERT: a failure must not leave the function before the working directory is
    // set back.
    EXPECT_EQ(RunProgram(batch, tail), 0);
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back(ReadFile(name));
    fs::current_path(here);
    return files;
  }

  void ExpectFilesAsBatch(const std::string& tail, const std::vector<std::string>& names) {
    const std::vector<std::string> batch = BatchFiles(tail, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
      ASSERT_TRUE(Exists(names[i])) << names[i];
      // Without this check two empty files would count as equal.
      EXPECT_FALSE(batch[i].empty()) << names[i];
      EXPECT_EQ(ReadFile(names[i]), batch[i]) << names[i];
    }
  }

  static void ExpectClearedWithCursorOnRowOne(const TextScreen& screen) {
    // ASSERT stops at the first wrong cell instead of reporting each cell of an uncleared screen.
    // It leaves only this helper, so the cursor is then not checked, but the calling test goes on.
    for (const Cell& cell : screen.cells) ASSERT_EQ(cell, (Cell{' ', 7}));
    EXPECT_TRUE(screen.cursor.visible);
    EXPECT_EQ(screen.cursor.row, 1);
    EXPECT_EQ(screen.cursor.column, 1);
  }

  std::vector<TextScreen> screens;
};

TEST_F(InteractiveRunTest, CancellingTheFirstSelectionEndsWithoutReadingAList) {
  EXPECT_EQ(Play("", {{{keys::Esc}}}), 0);
  // The field, with the pattern of KRB11.CNF (no "." in the tail, no list chosen yet).
  EXPECT_EQ(TrimmedCells(At(0), 6, 25, 32), " File Selection:  *.LST");
  EXPECT_EQ(RowOf(At(0), 25), "Press <Enter> to pick from list... (Alt-C=Clear  Alt-R=Restore)");
  EXPECT_EQ(state.listFileName, "") << "the run ended with no list in use";
  EXPECT_EQ(state.tables.totals.fileCount, 0);
  // state.screen is the screen after the run has ended, whereas the screens at the pauses are
  // copies made while it was still drawn.
  ExpectClearedWithCursorOnRowOne(state.screen);
}

TEST_F(InteractiveRunTest, AWildcardShowsTheMatchesSortedWithTheCurrentListHighlighted) {
  MakeFile("ZED.LST", SmallList());
  MakeFile("A.LST", OtherList());
  MakeFile("NOTES.TXT", "not a list");
  // No list is in use yet, so the highlight starts on the list named in KRB11.CNF, the second of
  // the three. Up from there reaches A.LST.
  EXPECT_EQ(Play("", {{{keys::Enter}}, {{keys::Up, keys::Enter}}, {{keys::Enter}}, {{keys::Esc}}}),
            0);
  const TextScreen& pick = At(1);
  EXPECT_EQ(TrimmedCells(pick, 10, 25, 12), "A.LST");
  EXPECT_EQ(TrimmedCells(pick, 11, 25, 12), "MASTER.LST");
  EXPECT_EQ(TrimmedCells(pick, 12, 25, 12), "ZED.LST");
  EXPECT_EQ(pick.At(13, 23).ch, 200) << "the bottom frame under three entries";
  const std::string size = std::to_string(SmallList().size());
  // The name has columns 25 to 36 and the size columns 37 to 45, set to the right. The number is
  // taken from SmallList, so a change to that list needs no change here.
  EXPECT_EQ(TrimmedCells(pick, 11, 37, 9), std::string(9 - size.size(), ' ') + size);
  EXPECT_EQ(pick.At(11, 25).attr, state.menuColours.barColour)
      << "KRB11.CNF's list is the current one";
  EXPECT_EQ(pick.At(10, 25).attr, state.menuColours.itemColour);
  // The text has 43 characters and 17 spaces follow, so the hint about the arrows starts in column
  // 61. The main menu and the subject menu put it in the same column.
  EXPECT_EQ(RowOf(pick, 25), "Highlight desired file and press <Enter>..." + std::string(17, ' ') +
                                 "[\u2191][\u2193] Moves Hilite");
  // Up chose A.LST, which was read.
  EXPECT_NE(RowOf(At(2), 2).find(" Input File:  A.LST "), std::string::npos);
  EXPECT_EQ(state.listFileName, "A.LST");
  EXPECT_EQ(state.tables.totals.fileCount, 2);
}

TEST_F(InteractiveRunTest, ARefusedNameShowsWhyAndGivesTheFieldBack) {
  // Field and message take turns: pauses 0, 2 and 4 are the field, 1 and 3 the refusals, 5 the
  // report of the reading and 6 the menu. Alt-C comes before each typed name, because the field is
  // not empty when it opens.
  EXPECT_EQ(Play("", {{{keys::AltC, keys::Enter}},
                      {{keys::Enter}},
                      {{keys::AltC, "g", "o", "n", "e", ".", "l", "s", "t", keys::Enter}},
                      {{keys::Enter}},
                      {{keys::AltC, "m", "a", "s", "t", "e", "r", ".", "l", "s", "t", keys::Enter}},
                      {{keys::Enter}},
                      {{keys::Esc}}}),
            0);
  struct Refusal {
    std::size_t pause;
    std::string message;
    std::string shownName;
  };
  for (const Refusal& r : {Refusal{1, "Bad filename", " Input File:   "},
                           Refusal{3, "File not found", " Input File:  GONE.LST "}}) {
    SCOPED_TRACE(r.message);
    const TextScreen& screen = At(r.pause);
    const int left = CentreColumn(r.message);
    EXPECT_EQ(TrimmedCells(screen, 14, left + 2, static_cast<int>(r.message.size())), r.message);
    // 140 is 128 for blinking plus 12 for light red, on a black background.
    EXPECT_EQ(screen.At(14, left + 2).attr, 140) << "blinking light red";
    EXPECT_EQ(screen.At(13, left).ch, 201) << "the window's corner";
    EXPECT_EQ(RowOf(screen, 25), "Press <Enter> to continue...");
    EXPECT_NE(RowOf(screen, 2).find(r.shownName), std::string::npos) << RowOf(screen, 2);
  }
  // Back in the field after each refusal: the pattern once the field was emptied, the refused
  // name (in capitals) after the typed one.
  EXPECT_EQ(TrimmedCells(At(2), 6, 43, 12), "*.LST");
  // The name was typed in small letters, so the capitals show that the field holds the converted
  // name.
  EXPECT_EQ(TrimmedCells(At(4), 6, 43, 12), "GONE.LST");
  EXPECT_EQ(state.listFileName, "MASTER.LST");
  EXPECT_EQ(state.tables.totals.subjectCount, 2);
}

TEST_F(InteractiveRunTest, AListThatCannotBeOpenedIsRefusedWithItsErrorText) {
  if (RunningAsRoot()) GTEST_SKIP() << "root reads a file of mode 000";
  MakeFile("LOCKED.LST", SmallList());
  fs::permissions("LOCKED.LST", fs::perms::none);
  // The tail has a "." and is offered in the field first. Enter runs into the refusal, the next
  // Enter closes it, and Esc leaves the field that comes back.
  EXPECT_EQ(Play("LOCKED.LST", {{{keys::Enter}}, {{keys::Enter}}, {{keys::Esc}}}), 0);
  EXPECT_NE(RowOf(At(1), 14).find("Access denied"), std::string::npos) << RowOf(At(1), 14);
  EXPECT_EQ(state.listFileName, "") << "the run ended with no list in use";
  // The log carries the system's own error text, while the window on the screen says "Access
  // denied" for the same failure.
  EXPECT_EQ(host.Logged(), std::vector<std::string>{"LOCKED.LST: Permission denied"});
}

// The screen keeps its own texts; the log is told where a Ctrl-Z ended the reading and which
// listing could not be written, and why.
TEST_F(InteractiveRunTest, TheLogHearsOfACtrlZAndOfAListingNotWritten) {
  const std::string list = SmallList();
  const std::size_t games = list.find("Games");
  // The Ctrl-Z goes directly before the second subject's header, so the first subject is read
  // completely and everything from "Games" on counts as not read.
  MakeFile("MASTER.LST", list.substr(0, games) + "\x1a" + list.substr(games));
  // A directory under the name of the output file makes opening it for writing fail. Unlike a file
  // without permissions, this works for root too, so the test needs no skip.
  fs::create_directory("MASTER.$$$");
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}},  // the field
                                {{keys::Enter}},  // the reading's report
                                {{keys::Enter}},  // New File List
                                {{keys::Enter}},  // its error
                                {{keys::Esc}}}),
            0);
  EXPECT_NE(RowOf(At(3), 12).find("Access denied"), std::string::npos) << RowOf(At(3), 12);
  // The byte count is what follows the Ctrl-Z: list.size() - games, the length of the original
  // text from "Games" to its end. The Ctrl-Z itself is not counted.
  EXPECT_EQ(host.Logged(),
            (std::vector<std::string>{"MASTER.LST:13: warning: Ctrl-Z (code 26) ends the reading here: 4 lines (" +
                                          std::to_string(list.size() - games) + " bytes) after it are not read",
                                      "MASTER.$$$: not written: Is a directory"}));
}

TEST_F(InteractiveRunTest, EveryActionWritesTheFilesOfBatchModeAndTheMenuComesBackOnIt) {
  // SetUp has already made both files, and copy_file throws on an existing target unless it is
  // told to overwrite. The example files have to be in place before Play.
  for (const char* name : {"KRB11.CNF", "MASTER.LST"})
    fs::copy_file(fs::path(CATALOX_SOURCE_DIR) / "examples" / name, name,
                  fs::copy_options::overwrite_existing);
  // The bar moves over item numbers and not over each row: one Down goes from item 1 to item 3,
  // and two go from 4 by way of 6 to 8. Each action starts from the item where the last one left
  // the bar.
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}},              // the field
                                {{keys::Enter}},              // the reading's report
                                {{keys::Enter}},              // New File List
                                {{keys::Enter}},              // its prompt
                                {{keys::Down, keys::Enter}},  // Uploads by Date
                                {{keys::Enter}},
                                {{keys::Down, keys::Enter}},  // Uploads by Name
                                {{keys::Enter}},
                                {{keys::Down, keys::Down, keys::Enter}},  // Subjects List
                                {{keys::Enter}},
                                {{keys::Esc}}}),
            0);
  // The one batch run has a switch for each of the four actions, so all seven files can be
  // compared after a single copy of the board.
  ExpectFilesAsBatch("MASTER.LST /L/D/N/S",
                     {"MASTER.$$$", "MASTBLT.ULD", "MASTBLTG.ULD", "MASTBLT.ULN", "MASTBLTG.ULN",
                      "MASTBLT.SBJ", "MASTBLTG.SBJ"});
  struct Back {
    std::size_t pause;
    int item;
    std::string description;
  };
  // The even pauses are the menu, the odd ones between them the prompts of the actions. Pause 2 is
  // the menu's first showing, so its bar on item 1 is the starting place and not a return.
  for (const Back& b : {Back{2, 1, kMenuItemOne}, Back{4, 1, kMenuItemOne},
                        Back{6, 3, "Creates Uploads BLT's sorted by Date"},
                        Back{8, 4, "Creates Uploads BLT's sorted by Name"},
                        Back{10, 8, "Creates Subject Totals BLT's"}}) {
    SCOPED_TRACE(b.description);
    EXPECT_EQ(MenuBar(At(b.pause), b.item), state.menuColours.barColour);
    EXPECT_EQ(RowOf(At(b.pause), 25), b.description + std::string(60 - b.description.size(), ' ') +
                                          "[\u2191][\u2193] Moves Hilite");
  }
  EXPECT_EQ(RowOf(At(3), 25).substr(0, 28), "Press <Enter> to continue...");
  EXPECT_EQ(host.Logged(), std::vector<std::string>{}) << "nothing to warn of";
}

TEST_F(InteractiveRunTest, EscAtTheMenuDescribesQuittingAndEndsWithAClearedScreen) {
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}}, {{keys::Enter}}, {{keys::Esc}}}), 0);
  // The screen at pause 2 still has the menu, as it was taken before Esc, and state.screen is
  // already cleared. Only the host's copy shows the moment between the two.
  const TextScreen& last = host.beforeClockStopped;
  EXPECT_EQ(RowOf(last, 25).substr(0, 30), "Quit Program and Return to DOS");
  EXPECT_EQ(TrimmedCells(last, 9, 31, 19), Shade(19)) << "the menu is off the screen";
  EXPECT_EQ(TrimmedCells(last, 4, 13, 10), Shade(10)) << "and the statistics window with it";
  EXPECT_FALSE(state.statistics);
  ExpectClearedWithCursorOnRowOne(state.screen);
}

TEST_F(InteractiveRunTest, CancellingSelectNewListKeepsTheListWithoutReadingItAgain) {
  // End goes to the last item and Up to the one before it, item 10, Select New List. The first Esc
  // then leaves the field and the second one the menu.
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}},
                                {{keys::Enter}},
                                {{keys::End, keys::Up, keys::Enter}},  // Select New List
                                {{keys::Esc}},
                                {{keys::Esc}}}),
            0);
  const TextScreen& field = At(3);
  EXPECT_EQ(TrimmedCells(field, 6, 43, 12), "*.LST") << "a later selection starts with the pattern";
  EXPECT_EQ(TrimmedCells(field, 4, 13, 10), Shade(10)) << "the statistics window was closed first";
  // Straight back to the menu, no reading between: the old totals, item 1 highlighted.
  const TextScreen& menu = At(4);
  EXPECT_EQ(TrimmedCells(menu, 4, 13, 15), "Subjects:     2");
  // Two files here and a fileCount of 3 below agree: the window counts the files on line, and
  // THREE.ZIP is listed as OFFLINE.
  EXPECT_EQ(TrimmedCells(menu, 5, 18, 25), "    2 Files ONLine, Using");
  EXPECT_EQ(MenuBar(menu, 1), state.menuColours.barColour);
  // After the other actions the bar stays on the item that was chosen. Here it has left item 10
  // and stands on item 1 again.
  EXPECT_EQ(MenuBar(menu, 10), state.menuColours.itemColour);
  EXPECT_EQ(RowOf(menu, 25).substr(0, kMenuItemOne.size()), kMenuItemOne);
  EXPECT_EQ(state.listFileName, "MASTER.LST");
  EXPECT_EQ(state.tables.totals.fileCount, 3);
}

TEST_F(InteractiveRunTest, AListWithoutSubjectsOrFilesIsNotUsedAndTheListInUseStays) {
  MakeFile("EMPTY.LST", "");
  const std::vector<std::string> typeMaster = {keys::AltC, "m", "a", "s", "t", "e",
                                               "r",        ".", "l", "s", "t", keys::Enter};
  const std::vector<std::string> typeEmpty = {keys::AltC, "e", "m", "p", "t",        "y",
                                              ".",        "l", "s", "t", keys::Enter};
  // The empty list is refused twice, first with no list in use and then with MASTER.LST in use.
  // The first refusal leads back to a field with the tail; after the second, Esc in the field
  // leads to the menu with the old list.
  EXPECT_EQ(Play("EMPTY.LST", {{{keys::Enter}},
                               {{keys::Enter}},  // the reading's report
                               {{keys::Enter}},  // the refusal
                               {typeMaster},
                               {{keys::Enter}},
                               {{keys::End, keys::Up, keys::Enter}},  // Select New List
                               {typeEmpty},
                               {{keys::Enter}},
                               {{keys::Enter}},  // the refusal
                               {{keys::Esc}},
                               {{keys::Esc}}}),
            0);
  const std::string message = "No subjects or files in EMPTY.LST";
  // Pauses 2 and 8 are the two refusals. Each follows the report of its reading, so the empty file
  // has been read to its end before it is turned down.
  for (std::size_t pause : {2U, 8U}) {
    EXPECT_EQ(BoxText(At(pause), 12, message), message);
    EXPECT_EQ(At(pause).At(12, CentreColumn(message) + 2).attr, 140);
    EXPECT_EQ(RowOf(At(pause), 25), "List not used!   Press <Enter> to continue...");
  }
  EXPECT_EQ(TrimmedCells(At(3), 6, 43, 12), "EMPTY.LST") << "the first selection again, with the tail";
  EXPECT_EQ(TrimmedCells(At(9), 6, 43, 12), "*.LST") << "a later selection again";
  EXPECT_EQ(TrimmedCells(At(10), 4, 13, 15), "Subjects:     2");
  EXPECT_EQ(state.listFileName, "MASTER.LST");
  EXPECT_EQ(state.tables.totals.fileCount, 3);
  const std::string logged = "EMPTY.LST: no subject header and no file line: no listing is made from it";
  // The same line twice, once for each reading of the file; the second is not left out as a
  // repetition.
  EXPECT_EQ(host.Logged(), (std::vector<std::string>{logged, logged}));
}

TEST_F(InteractiveRunTest, AfterSelectingAnotherListEveryActionWorksOnIt) {
  MakeFile("OTHER.LST", OtherList());
  // The letter moves the bar to the next item that starts with it. From item 1 "s" finds Single
  // Subject, and from there the same "s" finds Subjects List.
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}},
                                {{keys::Enter}},
                                {{keys::End, keys::Up, keys::Enter}},  // Select New List
                                {{keys::Enter}},                       // *.LST
                                {{keys::Down, keys::Enter}},           // OTHER.LST
                                {{keys::Enter}},                       // its reading
                                {{keys::Enter}},                       // New File List
                                {{keys::Enter}},
                                {{"s", keys::Enter}},  // Single Subject
                                {{keys::Enter}},       // subject 1
                                {{keys::Enter}},
                                {{keys::Esc}},
                                {{"s", keys::Enter}},  // Subjects List
                                {{keys::Enter}},
                                {{keys::Esc}}}),
            0);
  const TextScreen& pick = At(4);
  EXPECT_EQ(pick.At(10, 25).attr, state.menuColours.barColour) << "the list in use, MASTER.LST";
  EXPECT_EQ(TrimmedCells(pick, 11, 25, 12), "OTHER.LST");
  EXPECT_NE(RowOf(At(5), 10).find("Totals line from OTHER.LST"), std::string::npos);
  EXPECT_EQ(TrimmedCells(At(6), 4, 13, 15), "Subjects:     1");
  EXPECT_EQ(state.listFileName, "OTHER.LST");
  // Output names come from the list in use: OTHER.LST gives OTHER.$$$ with its whole name and
  // OTHEBLT.SBJ with its first four letters, as MASTER.LST gives MASTBLT.SBJ.
  ExpectFilesAsBatch("OTHER.LST /L/S", {"OTHER.$$$", "OTHEBLT.SBJ", "OTHEBLTG.SBJ"});
  EXPECT_NE(ReadFile("OTHER.001").find("Subject 1 - Other Stuff\r\n"), std::string::npos);
  // These are the names the same actions would have written for the first list, so none may exist
  // after the change to OTHER.LST.
  for (const char* name : {"MASTER.$$$", "MASTBLT.SBJ", "MASTER.001"})
    EXPECT_FALSE(Exists(name)) << name;
}

// Colours are text-mode attributes, 16 times the background plus the foreground: 79 = 4 * 16 + 15
// is white on red, and 112 = 7 * 16 is black on light grey.
struct DisplayCase {
  const char* name;
  bool colour;
  std::vector<int> mainMenu;     // frame, item, bar
  std::vector<int> subjectMenu;  // frame, item, bar
};

class DisplayColours : public InteractiveRunTest, public ::testing::WithParamInterface<DisplayCase> {};

// The main menu and the subject menu as each display draws them: the frame, an item and the
// highlight bar of each.
TEST_P(DisplayColours, DrawTheMenus) {
  // The kind of display has to be set before the run, since the menus are drawn while Play is
  // running.
  host.SetColourDisplay(GetParam().colour);
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}},
                                {{keys::Enter}},
                                {{"s", keys::Enter}},  // Single Subject
                                {{keys::Esc}},
                                {{keys::Esc}}}),
            0);
  // The main menu's box from row 8, column 31, the bar on item 1; the subject menu's from
  // row 8, column 19, its bar on subject 1 of two.
  EXPECT_EQ((std::vector<int>{At(2).At(8, 31).attr, MenuBar(At(2), 2), MenuBar(At(2), 1)}), GetParam().mainMenu);
  // The bar is on row 9, so row 10, the second subject, shows the colour of an item without it.
  const TextScreen& subjects = At(3);
  EXPECT_EQ((std::vector<int>{subjects.At(8, 19).attr, subjects.At(10, 21).attr, subjects.At(9, 21).attr}),
            GetParam().subjectMenu);
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayColours,
                         ::testing::Values(DisplayCase{"Colour", true, {9, 15, 79}, {9, 14, 112}},
                                           DisplayCase{"Monochrome", false, {112, 112, 15}, {112, 112, 15}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractiveRunTest, TheSingleSubjectMenuWritesOneListingPerSubjectUntilEsc) {
  // After each listing the subject menu opens again with the bar on the subject just written, so a
  // single Down is enough to reach subject 2.
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}},
                                {{keys::Enter}},
                                {{"s", keys::Enter}},
                                {{keys::Enter}},  // subject 1
                                {{keys::Enter}},
                                {{keys::Down, keys::Enter}},  // subject 2
                                {{keys::Enter}},
                                {{keys::Esc}},
                                {{keys::Esc}}}),
            0);
  const TextScreen& subjects = At(3);
  EXPECT_EQ(RowOf(subjects, 25), "Highlight desired Subject  <Enter> Selects  <ESC> Quits..." +
                                     std::string(2, ' ') + "[\u2191][\u2193] Moves Hilite");
  EXPECT_EQ(TrimmedCells(subjects, 9, 21, 42), "    1 - Utilities");
  EXPECT_EQ(TrimmedCells(subjects, 10, 21, 42), "    2 - Games");
  EXPECT_EQ(subjects.At(9, 21).attr, state.subjectMenuColours.barColour);

  const TextScreen& written = At(4);
  // All three windows are still on the screen at this one pause, each on rows of its own, so a
  // single screen is enough to check them.
  for (const auto& [row, text] :
       std::vector<std::pair<int, std::string>>{{9, "Creating Output File MASTER.001"},
                                                {14, "Searching for Subject 1"},
                                                {19, "MASTER.001 Written to Disk!"}})
    EXPECT_EQ(BoxText(written, row, text), text);
  EXPECT_EQ(written.At(19, 28).attr, 15);
  EXPECT_EQ(RowOf(written, 25), "Press <Enter> to continue...");
  EXPECT_EQ(At(5).At(9, 21).attr, state.subjectMenuColours.barColour) << "back on subject 1";
  EXPECT_EQ(BoxText(At(6), 19, "MASTER.002 Written to Disk!"), "MASTER.002 Written to Disk!");
  EXPECT_EQ(At(7).At(10, 21).attr, state.subjectMenuColours.barColour) << "back on subject 2";
  // Esc leaves the subject menu: the main menu on its item.
  EXPECT_EQ(MenuBar(At(8), 6), state.menuColours.barColour);
  EXPECT_EQ(RowOf(At(8), 25).substr(0, 28), "Displays Single Subject Menu");

  // Each heading line is centred in 80 columns: "The Test Board" has 14 characters and gets (80 -
  // 14) / 2 = 33 spaces, "Single Subject Listing" has 22 and gets 29.
  const std::string heading = std::string(33, ' ') + "The Test Board\r\n" + std::string(33, ' ') +
                              "Second heading\r\n\r\n" + std::string(29, ' ') +
                              "Single Subject Listing\r\n" + std::string(31, ' ') +
                              "Compiled  12/22/26\r\n\r\n\r\n";
  // One byte for each of the 78 line characters, as the DOS character set has them. The listing
  // files are compared as raw bytes, not in the UTF-8 of the screen texts.
  const std::string rule = std::string(78, '\xC4') + "\r\n";
  // The subject's first file line stands under the heading with the others.
  EXPECT_EQ(ReadFile("MASTER.001"),
            heading + "Subject 1 - Utilities\r\n\r\n"
                      "ONE.ZIP          1000  12/20/26 First utility in the list, recent\r\n"
                      "TWO.ZIP          2000  01/15/90 Second utility, an old one\r\n" +
                rule + "    2 Files, Using       3,000 Bytes\r\n");
  // A subject whose only file is off line has its own closing line: the file is counted, its size
  // is given as 0 Bytes, and "File," gets a second space to keep the width of "Files,".
  EXPECT_EQ(ReadFile("MASTER.002"), heading + "Subject 2 - Games\r\n\r\n" +
                                        "THREE.ZIP     OFFLINE  01/15/90 A game kept off line\r\n" + rule +
                                        "    1 File,  OFF-LINE, Using 0 Bytes\r\n");
}

TEST_F(InteractiveRunTest, TheClockKeepsRunningAtTheMenu) {
  // The pause without keys only records the menu. The next pause records it again after some time
  // has passed, and then Esc ends the run.
  EXPECT_EQ(Play("MASTER.LST", {{{keys::Enter}}, {{keys::Enter}}, {{}}, {{keys::Esc}, 55}}), 0);
  const std::string before = TrimmedCells(At(2), 1, 71, 8);
  const std::string after = TrimmedCells(At(3), 1, 71, 8);
  // Both times must lie in the minute 10:00, because only the seconds are subtracted below; across
  // a full minute the difference would come out negative.
  ASSERT_EQ(before.substr(0, 6), "10:00:");
  ASSERT_EQ(after.substr(0, 6), "10:00:");
  EXPECT_GE(std::stoi(after.substr(6)) - std::stoi(before.substr(6)), 3) << before << " " << after;
  EXPECT_EQ(MenuBar(At(3), 1), state.menuColours.barColour) << "the menu stays up meanwhile";
}

}  // namespace
}  // namespace catalox::testing

/*
 * Runs the whole program on a command tail and checks what it leaves behind: the rows of the
 * screen, the log, the files written and the exit status. The tail is cut at its slashes; the
 * first piece names the master list and the later ones choose listings by letter. Each listing
 * takes three rows from row 10: progress, result and an empty row. Status 0 means that the run did
 * as asked, 2 that a piece named no listing, and 1 that something failed, which outranks 2. Tests
 * with several runs share one state and reset the parts they compare.
 */
#include "core/batch_driver.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <sstream>

#include "core/startup.h"
#include "core_rig.h"
#include "listing/list_lines.h"
#include "model/keys.h"
#include "model/text_layout.h"

namespace catalox::testing {
namespace {

const std::string kCompleted = "File Processing Completed!";
// Written at CentreColumn - 1 = 26, its leading blank included.
const std::string kCompletedRow = std::string(26, ' ') + kCompleted;

class BatchTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    MakeFile("KRB11.CNF", kGoodConfiguration);
    MakeFile("MASTER.LST", SmallList());
  }

  int Run(const std::string& tail) { return RunProgram(state, tail); }

  // What the log was told by the run, for a test that runs more than once.
  std::vector<std::string> Run(const std::string& tail, int& status) {
    // The host's log grows over the runs of a test, so its length before the run marks where the
    // new messages begin. The type is signed because it is added to an iterator.
    const auto before = static_cast<std::ptrdiff_t>(host.Logged().size());
    status = Run(tail);
    return {host.Logged().begin() + before, host.Logged().end()};
  }
};

std::string Skipped(const std::string& piece) {
  return "\"" + piece + "\" names no listing (L, D, N, S, H or J): skipped";
}

TEST(BatchLetterTest, TrailingBlanksGoLettersAreCapitalsLeadingBlanksMatchNothing) {
  // A result of 0 means that the piece names no listing. The whole piece must be one known letter
  // once trailing blanks are gone, so "LS" fails although both its letters are known.
  const std::vector<std::pair<std::string, char>> cases = {
      {"L", 'L'}, {"l ", 'L'}, {"D  ", 'D'}, {"n", 'N'}, {"S", 'S'}, {"h", 'H'},
      {"J ", 'J'}, {" L", 0},   {"", 0},    {"X", 0},    {"LS", 0},   {"B", 0},  {"\tL", 0}};
  for (const auto& [piece, letter] : cases) EXPECT_EQ(BatchLetter(piece), letter) << piece;
}

TEST_F(BatchTest, HeaderShowsTheListAndTheParametersThreeColumnsApart) {
  EXPECT_EQ(Run("MASTER.LST /L /S"), 0);
  EXPECT_EQ(Row(1), std::string(32, ' ') + "Catalox  v1.0");
  EXPECT_EQ(Row(2), std::string(24, ' ') + "Catalox board tools for Linux");
  EXPECT_EQ(Row(4), std::string(26, ' ') + "Input File:  MASTER.LST");
  EXPECT_EQ(Row(5), std::string(26, ' ') + "Parameters:   /L /S");
  // "Parameters:" fills columns 27-37 and three blanks follow, so "/L" starts in column 41; with
  // one blank after it "/S" starts in column 44.
  EXPECT_EQ(Cells(5, 41, 2), "/L");
  EXPECT_EQ(Cells(5, 44, 2), "/S");
}

TEST_F(BatchTest, EachActionTakesThreeRowsFromRowTen) {
  EXPECT_EQ(Run("MASTER.LST /L /S"), 0);
  // The vector counts from 0 and Row and Attr from 1: rows[9] is screen row 10. Here /L takes rows
  // 10-12 and /S rows 13-15, which puts the closing message on row 16.
  const std::vector<std::string> rows = Rows();
  EXPECT_NE(rows[6].find("Reading Line:"), std::string::npos);
  EXPECT_EQ(rows[7], Centred("      3 Files, 3000 Bytes In Database"));
  EXPECT_EQ(rows[8], "");
  EXPECT_EQ(rows[9], Centred("Writing New List to: MASTER.$$$"));
  EXPECT_EQ(rows[10], Centred("New File List Written to Disk!"));
  EXPECT_EQ(rows[11], "");
  EXPECT_EQ(rows[12], Centred("Writing Subject Lists: MASTBLT.SBJ & MASTBLTG.SBJ"));
  EXPECT_EQ(rows[13], Centred("Subject Lists Written!"));
  EXPECT_EQ(rows[14], "");
  EXPECT_EQ(rows[15], kCompletedRow);
  // The message's 26 characters stand in columns 27-52. Its attribute also covers one blank on
  // either side, columns 26 and 53, while column 25 keeps the plain 7.
  EXPECT_EQ(Attr(16, 26), 112);
  EXPECT_EQ(Attr(16, 53), 112);
  EXPECT_EQ(Attr(16, 25), 7);
  EXPECT_EQ(Attr(11, 30), 7);
  for (int r = 17; r <= 25; ++r) EXPECT_EQ(rows[r - 1], "") << r;
  EXPECT_EQ(state.screen.cursor.row, 24);
  EXPECT_EQ(state.screen.cursor.column, 1);
  EXPECT_TRUE(state.screen.cursor.visible);
  EXPECT_TRUE(Exists("MASTER.$$$"));
  EXPECT_TRUE(Exists("MASTBLT.SBJ"));
  EXPECT_TRUE(Exists("MASTBLTG.SBJ"));
  EXPECT_FALSE(Exists("MASTBLT.ULD"));
}

// The screen skips a piece that names no listing without a word; the log names it, and the
// run ends with status 2.
TEST_F(BatchTest, PiecesThatSelectNothingLeaveOnlyTheClosingMessageOnRowTen) {
  // A piece runs to the next slash, so "/L S" is one piece and fails as a whole, and "/ L" fails
  // for its leading blank. A slash with nothing after it still makes an empty piece, which is
  // logged as "/".
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"MASTER.LST /X", {Skipped("/X")}},
      {"MASTER.LST /", {Skipped("/")}},
      {"MASTER.LST / L", {Skipped("/ L")}},
      {"MASTER.LST/B /", {Skipped("/B"), Skipped("/")}},
      {"MASTER.LST /L S", {Skipped("/L S")}},
  };
  for (const auto& [tail, logged] : cases) {
    // The state lives on between the runs; without a fresh screen, rows left by the case before
    // could pass for this one's.
    state.screen = TextScreen{};
    int status = 0;
    EXPECT_EQ(Run(tail, status), logged) << tail;
    EXPECT_EQ(status, 2) << tail;
    EXPECT_EQ(Row(10), kCompletedRow) << tail;
    for (int r = 11; r <= 25; ++r) EXPECT_EQ(Row(r), "") << tail << " row " << r;
  }
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"KRB11.CNF", "MASTER.LST"}));
}

TEST_F(BatchTest, TheKnownLettersRunBesideAnUnknownOneAndAFailureOutranksIt) {
  int status = 0;
  EXPECT_EQ(Run("MASTER.LST /Q/S", status), std::vector<std::string>{Skipped("/Q")});
  EXPECT_EQ(status, 2);
  // The skipped /Q takes no rows, so the result of /S stands on row 11 as if it were the only
  // piece.
  EXPECT_EQ(Row(11), Centred("Subject Lists Written!"));
  EXPECT_TRUE(Exists("MASTBLT.SBJ"));
  EXPECT_EQ(Run("GONE.LST /Q/S", status),
            (std::vector<std::string>{Skipped("/Q"), "GONE.LST: No such file or directory"}));
  EXPECT_EQ(status, 1);
}

TEST_F(BatchTest, LowerCaseLettersAndABlankBeforeTheSlashWork) {
  // Four listings put their results on rows 11, 14, 17 and 20, three apart, and the closing
  // message on row 22.
  EXPECT_EQ(Run("MASTER.LST   /l /d/n /s"), 0);
  EXPECT_EQ(Row(11), Centred("New File List Written to Disk!"));
  EXPECT_EQ(Row(14), Centred("Uploads Lists Written!"));
  EXPECT_EQ(Row(17), Centred("Uploads (Name) List Written!"));
  EXPECT_EQ(Row(20), Centred("Subject Lists Written!"));
  EXPECT_EQ(Row(22), kCompletedRow);
  for (const char* name : {"MASTER.$$$", "MASTBLT.SBJ", "MASTBLTG.SBJ", "MASTBLT.ULD", "MASTBLTG.ULD",
                           "MASTBLT.ULN", "MASTBLTG.ULN"})
    EXPECT_GT(std::filesystem::file_size(name), 0U) << name;
}

// Today is 12/22/26 and uploads count for 30 days. A date after tomorrow is a wrong one and
// lists no upload; a blank in place of a leading zero reads as the zero.
TEST_F(BatchTest, RecentUploadsEndTomorrowAndBlankPaddedDatesCount) {
  MakeFile("MASTER.LST", CrLfFile({"Utilities",
                                   FileLine("TODAY.ZIP", "100", "12/22/26", "Dated today"),
                                   FileLine("TOMORROW.ZIP", "100", "12/23/26", "Dated tomorrow"),
                                   FileLine("LATER.ZIP", "100", "12/24/26", "Dated the day after"),
                                   FileLine("JUNK.ZIP", "100", "01/01/38", "A junk date, 2038"),
                                   FileLine("PADDED.ZIP", "100", "12/ 3/26", "A blank for a zero"),
                                   ""}));
  EXPECT_EQ(Run("MASTER.LST /D"), 0);
  const std::string uploads = ReadFile("MASTBLT.ULD");
  for (const char* absent : {"LATER.ZIP", "JUNK.ZIP"})
    EXPECT_EQ(uploads.find(absent), std::string::npos) << absent;
  const std::size_t tomorrow = uploads.find("TOMORROW.ZIP");
  const std::size_t today = uploads.find("TODAY.ZIP");
  const std::size_t padded = uploads.find("PADDED.ZIP");
  // A missing name gives npos, the largest size_t, so today < padded would hold for a missing
  // PADDED.ZIP. The other two need no such check: if either is missing, one of the comparisons
  // below fails.
  ASSERT_NE(padded, std::string::npos);
  EXPECT_LT(tomorrow, today) << "newest first";
  EXPECT_LT(today, padded);
  EXPECT_EQ(state.tables.totals.onlineCount, 5) << "every file is still counted";
  EXPECT_EQ(state.tables.totals.uploadCount, 3);
}

TEST_F(BatchTest, TheListIsFoundInAnyCase) {
  std::filesystem::rename("MASTER.LST", "master.lst");
  EXPECT_EQ(Run("MASTER.LST /S"), 0);
  EXPECT_TRUE(Exists("MASTBLT.SBJ"));
}

// The screen says it in its own texts; the log names the list and gives the system's reason.
TEST_F(BatchTest, AListThatCannotBeUsedIsReportedOnRowThirteen) {
  struct Case {
    std::string tail;
    std::string message;
    std::vector<std::string> logged;
  };
  const std::string noList = "no master list is named before the first \"/\"";
  // The text before the first slash is the list's name, so a path that begins with a slash leaves
  // it empty and its parts are taken for listing letters. Skipped pieces are logged before the
  // reason why the list cannot be used, and status 1 wins over the 2 they would give.
  const std::vector<Case> cases = {
      {"/L", "Bad filename", {noList}},
      {" /L/S", "Bad filename", {noList}},
      {"MISSING.LST /L", "File not found", {"MISSING.LST: No such file or directory"}},
      {"/BBS/MASTER.LST /L", "Bad filename", {Skipped("/BBS"), Skipped("/MASTER.LST"), noList}},
      {"DIR.LST /L", "File not found", {"DIR.LST: Is a directory"}},
      {"NODIR/", "No subjects or files in NODIR",  // the first piece is NODIR, the second empty
       {Skipped("/"), "NODIR: no subject header and no file line: no listing is made from it"}},
      {"*.LST /L", "Bad filename", {"*.LST: Bad filename: a pattern names no one list"}},
  };
  std::filesystem::remove("MASTER.LST");
  MakeFile("NODIR", "");  // an empty list: nothing in it to list
  std::filesystem::create_directory("DIR.LST");
  for (const Case& c : cases) {
    state.screen = TextScreen{};
    int status = 0;
    const std::vector<std::string> logged = Run(c.tail, status);
    EXPECT_EQ(status, 1) << c.tail;
    EXPECT_EQ(logged, c.logged) << c.tail;
    const std::string& expected = c.message;
    EXPECT_EQ(Row(13), Centred(expected)) << c.tail;
    EXPECT_EQ(Attr(13, CentreColumn(expected)), 15);
    EXPECT_EQ(state.screen.cursor.row, 24);
    EXPECT_TRUE(state.screen.cursor.visible);
    // Nothing but the message may stand below the header; the closing message is left out too when
    // the list cannot be used.
    for (int r = 10; r <= 25; ++r) {
      if (r == 13) continue;
      EXPECT_EQ(Row(r), "") << c.tail << " row " << r;
    }
  }
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"DIR.LST", "KRB11.CNF", "NODIR"}));
}

TEST_F(BatchTest, ListsThatAreNotProperMasterListsNeverCrash) {
  struct Case {
    std::string name;
    std::string bytes;
    int status;
  };
  std::string binary;
  // The factor 37 is odd, so each 256 bytes hold every byte value once. Ctrl-Z, code 26, comes
  // first at i = 35 (35 * 37 + 11 = 1306 = 5 * 256 + 26), ahead of any line end. The reading stops
  // there with a single line of 35 characters, too long for a subject header.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
  const std::vector<Case> cases = {
      {"EMPTY.LST", "", 1},
      {"BINARY.LST", binary, 1},
      {"NOTOTALS.LST", SmallList().substr(0, SmallList().rfind("      3 Files")), 0},
      {"SHORT.LST", "Utilities\r\nONE.ZIP          1000  12/20/26 First utility, recent\r\n\r\n", 0},
      {"LF.LST", "Utilities\nONE.ZIP          1000  12/20/26 First utility, recent\n\n", 0},
  };
  for (const Case& c : cases) {
    MakeFile(c.name, c.bytes);
    state.screen = TextScreen{};
    // The tables are part of the shared state, so subjects and files of the case before must go,
    // or a list with none of its own might seem to have some.
    state.tables = ListTables{};
    EXPECT_EQ(Run(c.name + " /L/D/N/S"), c.status) << c.name;
    if (c.status == 1) {
      EXPECT_NE(Row(13).find("No subjects or files in " + c.name), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(Row(22), kCompletedRow) << c.name;
    }
  }
}

TEST_F(BatchTest, AFailedWriterReportsOnItsRowAndTheRestStillRun) {
  // MASTER.$$$ is the name /L writes to, so naming it as the master list makes /L refuse. It and
  // the failing /D still use their three rows, which leaves /S its result on row 17.
  MakeFile("MASTER.$$$", SmallList());
  std::filesystem::create_directory("MASTBLT.ULD");  // in the way of the uploads bulletin
  int status = 0;
  EXPECT_EQ(Run("MASTER.$$$ /L /D /S", status),
            (std::vector<std::string>{"/L: Not written: MASTER.$$$ is the master list",
                                      "MASTBLT.ULD: not written: Is a directory"}));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadFile("MASTER.$$$"), SmallList()) << "the master list is never changed";
  EXPECT_EQ(Row(11), Centred("Not written: MASTER.$$$ is the master list"));
  EXPECT_EQ(Row(14), Centred("Access denied"));
  EXPECT_EQ(Row(17), Centred("Subject Lists Written!"));
  EXPECT_EQ(Row(19), kCompletedRow);
}

// A Ctrl-Z before the end ends the reading there, as it always has; the log says where, and
// how much of the list was not read. One at the very end, or only more of them, loses nothing.
TEST_F(BatchTest, ACtrlZBeforeTheEndIsWarnedOfWithWhatItLeavesUnread) {
  const std::string list = SmallList();
  const std::size_t games = list.find("Games");
  const std::size_t inLine = list.find("Second utility");
  const std::string warning = "MASTER.LST:%: warning: Ctrl-Z (code 26) ends the reading here: ";
  const auto Warning = [&](int line, const std::string& rest) {
    std::string text = warning;
    text.replace(text.find('%'), 1, std::to_string(line));
    return text + rest;
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {list.substr(0, games) + "\x1a" + list.substr(games),
       {Warning(13, "4 lines (" + std::to_string(list.size() - games) + " bytes) after it are not read")}},
      {list.substr(0, inLine) + "\x1a" + list.substr(inLine),
       {Warning(11, "6 lines (" + std::to_string(list.size() - inLine) + " bytes) after it are not read")}},
      {list.substr(0, list.size() - 2) + "\x1aX", {Warning(16, "1 line (1 byte) after it is not read")}},
      {list + "\x1a", {}},
      {list + "\x1a\x1a\x1a", {}},
  };
  for (const auto& [bytes, logged] : cases) {
    MakeFile("MASTER.LST", bytes);
    int status = 0;
    EXPECT_EQ(Run("MASTER.LST /S", status), logged);
    EXPECT_EQ(status, 0);
  }
}

// Without a terminal the transcript holds every row in the order written, also the rows of
// the log that scrolled off the screen.
TEST_F(BatchTest, TheTranscriptHoldsEveryRowInTheOrderWritten) {
  EXPECT_EQ(Run("MASTER.LST /L/D/N/S/H/J"), 0);
  std::vector<std::string> lines;
  std::istringstream transcript(state.batchLog.Transcript());
  for (std::string line; std::getline(transcript, line);) lines.push_back(line);
  // Nine header rows, six listings of three rows and the closing message make 28 lines, three more
  // than the screen's 25 rows.
  ASSERT_EQ(lines.size(), 25U + 3U);
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
            std::vector<std::string>(rows.begin(), rows.begin() + 9));
  const std::vector<std::string> messages = {"New File List Written to Disk!", "Uploads Lists Written!",
                                             "Uploads (Name) List Written!", "Subject Lists Written!",
                                             "HTML Page Written!", "JSON Catalogue Written!"};
  for (std::size_t k = 0; k < messages.size(); ++k) {
    EXPECT_NE(lines[9 + 3 * k].find("Writing"), std::string::npos) << k;
    EXPECT_EQ(lines[10 + 3 * k], Centred(messages[k])) << k;
    EXPECT_EQ(lines[11 + 3 * k], "") << k;
  }
  EXPECT_EQ(lines[27], kCompletedRow);
  // Rows 10-25 hold the last 16 of the 28 lines, from index 12 on; the three lines of /L, at 9 to
  // 11, have scrolled off.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.end()),
            std::vector<std::string>(rows.begin() + 9, rows.end()))
      << "the screen's own rows end it";
}

TEST_F(BatchTest, TheCatalogueLettersWriteThePageAndTheDocumentEachOnItsRows) {
  EXPECT_EQ(Run("MASTER.LST /H /j"), 0);
  EXPECT_EQ(Row(10), Centred("Writing HTML Page to: MASTER.HTM"));
  EXPECT_EQ(Row(11), Centred("HTML Page Written!"));
  EXPECT_EQ(Row(13), Centred("Writing JSON Catalogue to: MASTER.JSON"));
  EXPECT_EQ(Row(14), Centred("JSON Catalogue Written!"));
  EXPECT_EQ(Row(16), kCompletedRow);
  EXPECT_NE(ReadFile("MASTER.HTM").find("<tr class=\"off\"><td>THREE.ZIP</td><td>OFFLINE</td>"), std::string::npos);
  EXPECT_NE(ReadFile("MASTER.JSON").find("\"name\": \"THREE.ZIP\""), std::string::npos);
}

TEST_F(BatchTest, ACatalogueOverTheMasterListIsRefusedOnItsRowWithStatus1) {
  // /H derives its file name from the list's and would write over the list itself. It is refused,
  // while /J, which writes another file, still runs.
  MakeFile("MASTER.HTM", SmallList());
  EXPECT_EQ(Run("MASTER.HTM /H /J"), 1);
  EXPECT_EQ(ReadFile("MASTER.HTM"), SmallList());
  EXPECT_EQ(Row(11), Centred("Not written: MASTER.HTM is the master list"));
  EXPECT_EQ(Row(14), Centred("JSON Catalogue Written!"));
}

TEST_F(BatchTest, MoreActionsThanRowsScrollTheLogAndKeepTheHeader) {
  EXPECT_EQ(Run("MASTER.LST /S/S/S/S/S/S/S/S"), 0);
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(rows[0], std::string(32, ' ') + "Catalox  v1.0");
  EXPECT_EQ(rows[3], std::string(26, ' ') + "Input File:  MASTER.LST");
  EXPECT_NE(rows[6].find("Reading Line:"), std::string::npos);
  EXPECT_NE(rows[7].find("Bytes In Database"), std::string::npos);
  EXPECT_EQ(rows[24], kCompletedRow);
  // Upwards from row 23: message, progress line, empty row, and again.
  for (int r = 23; r >= 10; r -= 3) {
    EXPECT_EQ(rows[r - 1], Centred("Subject Lists Written!")) << r;
    if (r - 1 >= 10) {
      EXPECT_NE(rows[r - 2].find("Writing Subject Lists:"), std::string::npos) << r;
    }
    if (r - 2 >= 10) {
      EXPECT_EQ(rows[r - 3], "") << r;
    }
  }
  EXPECT_EQ(Attr(25, 26), 112);
  EXPECT_EQ(Attr(24, 27), 7) << "rows scrolled in are plain";
}

TEST_F(BatchTest, AMissingConfigurationEndsWithAClearedScreenAfterEsc) {
  std::filesystem::remove("KRB11.CNF");
  bool waited = false;
  // The callback runs when the program asks for a key and none is queued. Giving Esc only then
  // shows that the run really waited, and lets it end.
  host.OnEmptyRead([&](ScriptedHost& h) {
    waited = true;
    h.QueueKey(keys::Esc);
  });
  EXPECT_EQ(Run("MASTER.LST /L"), 1);
  EXPECT_TRUE(waited);
  EXPECT_EQ(RenderScreenText(state.screen), std::string(25, '\n'));
  EXPECT_EQ(state.screen.cursor.row, 1);
  EXPECT_TRUE(state.screen.cursor.visible);
  EXPECT_FALSE(Exists("MASTER.$$$"));
}

TEST_F(BatchTest, WithoutAKeyboardAConfigurationErrorStaysOnTheScreen) {
  std::filesystem::remove("KRB11.CNF");
  host.SetHasKeyboard(false);
  EXPECT_EQ(Run("MASTER.LST /L"), 1);
  // With no keyboard the run must not ask for a key, as nobody could answer. The screen is then
  // not cleared, so the error can still be read afterwards.
  EXPECT_EQ(host.EmptyReads(), 0U);
  EXPECT_NE(Row(12).find("File not found"), std::string::npos);
  EXPECT_EQ(Row(25), "Error with Configuration File!") << "no key is asked for";
  EXPECT_EQ(host.Logged(), std::vector<std::string>{"KRB11.CNF: No such file or directory"});
  EXPECT_EQ(Row(4), std::string(26, ' ') + "Input File:  MASTER.LST");
  EXPECT_FALSE(Exists("MASTER.$$$"));
}

TEST_F(BatchTest, AStopRequestEndsTheRunAtOnceWithNothingWritten) {
  // The request is made before the run starts, so the program has to notice it before it writes
  // its first file.
  host.RequestStop();
  EXPECT_EQ(Run("MASTER.LST /L/D/N/S"), 1);
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"KRB11.CNF", "MASTER.LST"}));
  EXPECT_EQ(RenderScreenText(state.screen).find(kCompleted), std::string::npos);
}

TEST_F(BatchTest, StaleTemporariesOfEarlierRunsAreRemovedBeforeReading) {
  const std::string stale = ".MASTER.$$$.catalox-12345.tmp";
  MakeFile(stale, "half a listing");
  MakeFile("NOTES.TMP", "the sysop's own file");
  // The file was made just now, so its access and modification times are set back by 3600 seconds
  // to make it an hour old.
  utimbuf old{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
  ASSERT_EQ(utime(stale.c_str(), &old), 0);
  // This tail selects no listing, hence status 2, and yet the stale file goes: the removal does
  // not depend on anything being written. The ending .TMP alone does not make a file one of the
  // program's own.
  EXPECT_EQ(Run("MASTER.LST /"), 2);
  EXPECT_FALSE(Exists(stale));
  EXPECT_TRUE(Exists("NOTES.TMP"));
}

}  // namespace
}  // namespace catalox::testing

#include "core/batch_driver.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>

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
};

TEST(BatchLetterTest, TrailingBlanksGoLettersAreCapitalsLeadingBlanksMatchNothing) {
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
  EXPECT_EQ(Cells(5, 41, 2), "/L");
  EXPECT_EQ(Cells(5, 44, 2), "/S");
}

TEST_F(BatchTest, EachActionTakesThreeRowsFromRowTen) {
  EXPECT_EQ(Run("MASTER.LST /L /S"), 0);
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

TEST_F(BatchTest, PiecesThatSelectNothingLeaveOnlyTheClosingMessageOnRowTen) {
  for (const std::string tail : {"MASTER.LST /X", "MASTER.LST /", "MASTER.LST / L", "MASTER.LST/B/"}) {
    state.screen = TextScreen{};
    EXPECT_EQ(Run(tail), 0) << tail;
    EXPECT_EQ(Row(10), kCompletedRow) << tail;
    for (int r = 11; r <= 25; ++r) EXPECT_EQ(Row(r), "") << tail << " row " << r;
  }
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"KRB11.CNF", "MASTER.LST"}));
}

TEST_F(BatchTest, LowerCaseLettersAndABlankBeforeTheSlashWork) {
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

TEST_F(BatchTest, AListThatCannotBeUsedIsReportedOnRowThirteen) {
  struct Case {
    std::string tail;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"/L", "Bad filename"},
      {" /L/S", "Bad filename"},
      {"MISSING.LST /L", "File not found"},
      {"NODIR/", "Bad filename"},  // the first piece is NODIR, the second empty
      {"*.LST /L", "Bad filename"},
  };
  std::filesystem::remove("MASTER.LST");
  MakeFile("NODIR", "");  // an empty list: nothing in it to list
  for (const Case& c : cases) {
    state.screen = TextScreen{};
    EXPECT_EQ(Run(c.tail), 1) << c.tail;
    const std::string expected = c.tail == "NODIR/" ? "No subjects or files in NODIR" : c.message;
    EXPECT_EQ(Row(13), Centred(expected)) << c.tail;
    EXPECT_EQ(Attr(13, CentreColumn(expected)), 15);
    EXPECT_EQ(state.screen.cursor.row, 24);
    EXPECT_TRUE(state.screen.cursor.visible);
    for (int r = 10; r <= 25; ++r) {
      if (r == 13) continue;
      EXPECT_EQ(Row(r), "") << c.tail << " row " << r;
    }
  }
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"KRB11.CNF", "NODIR"}));
}

TEST_F(BatchTest, ListsThatAreNotProperMasterListsNeverCrash) {
  struct Case {
    std::string name;
    std::string bytes;
    int status;
  };
  std::string binary;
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
  MakeFile("MASTER.$$$", SmallList());
  EXPECT_EQ(Run("MASTER.$$$ /L /S"), 1);
  EXPECT_EQ(ReadFile("MASTER.$$$"), SmallList()) << "the master list is never changed";
  EXPECT_EQ(Row(11), Centred("Not written: MASTER.$$$ is the master list"));
  EXPECT_EQ(Row(14), Centred("Subject Lists Written!"));
  EXPECT_EQ(Row(16), kCompletedRow);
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
  EXPECT_EQ(host.EmptyReads(), 0U);
  EXPECT_NE(Row(12).find("File not found"), std::string::npos);
  EXPECT_EQ(Row(25), "Error with Configuration File!   Press <ESC> to Exit...");
  EXPECT_EQ(Row(4), std::string(26, ' ') + "Input File:  MASTER.LST");
  EXPECT_FALSE(Exists("MASTER.$$$"));
}

TEST_F(BatchTest, AStopRequestEndsTheRunAtOnceWithNothingWritten) {
  host.RequestStop();
  EXPECT_EQ(Run("MASTER.LST /L/D/N/S"), 1);
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"KRB11.CNF", "MASTER.LST"}));
  EXPECT_EQ(RenderScreenText(state.screen).find(kCompleted), std::string::npos);
}

TEST_F(BatchTest, StaleTemporariesOfEarlierRunsAreRemovedBeforeReading) {
  const std::string stale = ".MASTER.$$$.catalox-12345.tmp";
  MakeFile(stale, "half a listing");
  MakeFile("NOTES.TMP", "the sysop's own file");
  utimbuf old{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
  ASSERT_EQ(utime(stale.c_str(), &old), 0);
  EXPECT_EQ(Run("MASTER.LST /"), 0);
  EXPECT_FALSE(Exists(stale));
  EXPECT_TRUE(Exists("NOTES.TMP"));
}

}  // namespace
}  // namespace catalox::testing

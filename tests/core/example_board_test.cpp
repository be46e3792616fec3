// The example board in examples/, run in batch mode on a copy of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/startup.h"
#include "core_rig.h"

namespace catalox::testing {
namespace {

// One rewritten list, then a pair of files each for the subjects, the uploads by date and the
// uploads by name.
const std::vector<std::string> kListings = {"MASTER.$$$",  "MASTBLT.SBJ",  "MASTBLTG.SBJ",
                                            "MASTBLT.ULD", "MASTBLTG.ULD", "MASTBLT.ULN",
                                            "MASTBLTG.ULN"};

class ExampleBoardTest : public CoreTest {
 protected:
  // The base class must go first: it enters the temporary directory, and the copies are named
  // relative to it. Working on copies also keeps the listings a run writes out of the examples
  // directory.
  void SetUp() override {
    CoreTest::SetUp();
    for (const char* name : {"KRB11.CNF", "MASTER.LST"})
      std::filesystem::copy_file(std::filesystem::path(CATALOX_SOURCE_DIR) / "examples" / name, name);
  }
};

TEST_F(ExampleBoardTest, TheFilesAreCodePage437TextWithCrLfEnds) {
  for (const char* name : {"KRB11.CNF", "MASTER.LST"}) {
    const std::string bytes = ReadFile(name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
    // Equal counts of pairs, CRs and LFs mean that no CR or LF stands alone. For "a\r\nb\n" there
    // would be one pair and one CR but two LFs, and the last check would fail.
    std::size_t pairs = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
      ++pairs;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), static_cast<std::ptrdiff_t>(pairs)) << name;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<std::ptrdiff_t>(pairs)) << name;
  }
  const std::string list = ReadFile("MASTER.LST");
  // The cast matters where char is signed: bytes above 127 are negative there, and the plain
  // comparison could never be true.
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](char c) { return static_cast<unsigned char>(c) > 127; }));
}

TEST_F(ExampleBoardTest, BatchRunWritesAllSevenListings) {
  // The switches are passed without blanks between them; the screen below shows them separated,
  // which proves that each was recognised by itself.
  EXPECT_EQ(RunProgram(state, "MASTER.LST /L/D/N/S"), 0);
  for (const std::string& name : kListings)
    EXPECT_GT(std::filesystem::file_size(name), 0U) << name;
  const ListTotals& t = state.tables.totals;
  EXPECT_GE(t.subjectCount, 4);
  EXPECT_GT(t.offlineCount, 0);
  EXPECT_GT(t.uploadCount, 0) << "recent uploads on the day of the board";
  EXPECT_EQ(t.databaseBytes, 52814399) << "the number after \"Files,\" despite the comma in the count";
  // These are the 25 screen rows from top to bottom with trailing blanks trimmed, so stray text on
  // a row meant to be empty fails the test too. The three empty rows at the end include row 25,
  // the status row.
  const std::vector<std::string> expected = {
      std::string(32, ' ') + "Catalox  v1.0",
      std::string(24, ' ') + "Catalox board tools for Linux",
      "",
      std::string(26, ' ') + "Input File:  MASTER.LST",
      std::string(26, ' ') + "Parameters:   /L /D /N /S",
      "",
      std::string(27, ' ') + "Reading Line:       48",
      Centred("  1,046 Files, 52814399 Bytes In Database"),
      "",
      Centred("Writing New List to: MASTER.$$$"),
      Centred("New File List Written to Disk!"),
      "",
      Centred("Writing Uploads (Sorted by Date) Lists: MASTBLT.ULD & MASTBLTG.ULD"),
      Centred("Uploads Lists Written!"),
      "",
      Centred("Writing Uploads (Sorted by Name) Lists: MASTBLT.ULN & MASTBLTG.ULN"),
      Centred("Uploads (Name) List Written!"),
      "",
      Centred("Writing Subject Lists: MASTBLT.SBJ & MASTBLTG.SBJ"),
      Centred("Subject Lists Written!"),
      "",
      std::string(26, ' ') + "File Processing Completed!",
      "",
      "",
      "",
  };
  EXPECT_EQ(Rows(), expected);
}

TEST_F(ExampleBoardTest, TheUploadsStayRecentForYears) {
  // The clock has to move before the run, since the cutoff day is worked out from the host's date
  // while the configuration is read. At about two and a half years past the rig's usual date, some
  // entries must still count as uploads.
  host.SetNow(DateTime{2029, 6, 1, 12, 0, 0});
  EXPECT_EQ(RunProgram(state, "MASTER.LST /D"), 0);
  EXPECT_GT(state.tables.totals.uploadCount, 0);
}

}  // namespace
}  // namespace catalox::testing

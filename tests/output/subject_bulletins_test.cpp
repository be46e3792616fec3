// The subject-totals bulletins: the colour one against the plain one, refusal, write
// failure, and both presentations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/ansi_colours.h"
#include "output/subject_bulletins.h"
#include "output/writer_rig.h"
#include "model/screen_text.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

class SubjectBulletins : public testing::WriterTest {
 protected:
  WriteOutcome Batch() {
    WriterView view = View();
    const ListingInput input = Input();
    BatchLog log(screen, 10);
    return WriteSubjectBulletinsBatch(view, input, log);
  }
};

TEST_F(SubjectBulletins, TheColourBulletinWithoutItsSequencesIsThePlainOneApartFromTwoLines) {
  ReadList(FixtureFile("board/MASTER.LST"));
  ASSERT_TRUE(Batch().written);
  const std::vector<std::string> plain = Lines(ReadFile("MASTBLT.SBJ"));
  std::vector<std::string> colour = Lines(ReadFile("MASTBLTG.SBJ"));
  ASSERT_EQ(colour.size(), plain.size());
  EXPECT_EQ(colour[4], std::string(AnsiSequence(AnsiColour::Green)) + Centred("Master Subjects Listing"));
  EXPECT_EQ(plain[4], Centred("Master Subject Listing"));
  EXPECT_EQ(colour.back(), AnsiSequence(AnsiColour::Reset));
  EXPECT_EQ(plain.back(), "");
  for (std::size_t n = 0; n < plain.size(); ++n) {
    if (n == 4 || n + 1 == plain.size()) continue;
    EXPECT_EQ(testing::WithoutSequences(colour[n]), plain[n]) << "line " << n + 1;
  }
}

TEST_F(SubjectBulletins, NoSubjectsGiveAnEmptyTableAndZeroTotals) {
  ReadList("");
  ASSERT_TRUE(Batch().written);
  const std::vector<std::string> plain = Lines(ReadFile("MASTBLT.SBJ"));
  ASSERT_EQ(plain.size(), 18u);
  EXPECT_EQ(plain[11], plain[12]);  // the two column rules, nothing between them
  EXPECT_EQ(plain[13], "    0 - Total Subjects" + Blanks(19) + "     0 Files, Using           0 Bytes");
}

TEST_F(SubjectBulletins, NoCodeZeroByteReachesABulletin) {
  settings.headerLine1 = std::string("Board\0Name", 10);
  ReadList(testing::CrLfFile({"Unclosed", testing::FileLine("A.ZIP", "10", "01/01/94", "No blank line after")}));
  ASSERT_TRUE(Batch().written);
  for (const char* name : {"MASTBLT.SBJ", "MASTBLTG.SBJ"}) {
    const std::string bytes = ReadFile(name);
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << name;
    EXPECT_NE(bytes.find("Board Name"), std::string::npos) << name;
  }
  EXPECT_EQ(Lines(ReadFile("MASTBLT.SBJ"))[12], FixedWidth("    1 - Unclosed", 42));
}

struct RefusalCase {
  const char* name;
  std::string listFileName;
  std::string link;  // a link of this name to the list, when not empty
};

class Refusal : public SubjectBulletins, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ABulletinNameThatIsTheMasterListIsRefusedAndNothingIsWritten) {
  UseDisk();
  listFileName = GetParam().listFileName;
  const std::string list = FixtureFile("board/MASTER.LST");
  ReadList(list);
  if (!GetParam().link.empty()) {
    ASSERT_EQ(symlink(listFileName.c_str(), GetParam().link.c_str()), 0);
  }
  const std::vector<std::string> before = NamesIn();
  const WriteOutcome outcome = Batch();
  EXPECT_FALSE(outcome.written);
  EXPECT_NE(outcome.errorText.find("is the master list"), std::string::npos);
  EXPECT_EQ(ReadFile(listFileName), list);
  EXPECT_EQ(NamesIn(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal,
                         ::testing::Values(RefusalCase{"SameName", "MASTBLT.SBJ", ""},
                                           RefusalCase{"OtherCase", "mastblt.sbj", ""},
                                           RefusalCase{"ColourName", "MASTBLTG.SBJ", ""},
                                           RefusalCase{"LinkToTheList", "BOARD.LST", "BOARBLT.SBJ"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubjectBulletins, AFailedPlainBulletinLeavesBothPreviousFilesAndNoTemporary) {
  UseDisk();
  ReadList(FixtureFile("board/MASTER.LST"));
  std::filesystem::create_directory("MASTBLT.SBJ");  // cannot be replaced by a file
  MakeFile("MASTBLTG.SBJ", "previous");
  const WriteOutcome outcome = Batch();
  EXPECT_FALSE(outcome.written);
  EXPECT_FALSE(outcome.errorText.empty());
  EXPECT_TRUE(std::filesystem::is_directory("MASTBLT.SBJ"));
  EXPECT_EQ(ReadFile("MASTBLTG.SBJ"), "previous");
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"MASTBLT.SBJ", "MASTBLTG.SBJ", "MASTER.LST"}));
}

TEST_F(SubjectBulletins, AReadOnlyDirectoryIsReportedAndLeavesThePreviousFiles) {
  UseDisk();
  if (RunningAsRoot()) GTEST_SKIP() << "root writes into read-only directories";
  std::filesystem::create_directory("board");
  std::filesystem::current_path("board");
  ReadList(FixtureFile("board/MASTER.LST"));
  MakeFile("MASTBLT.SBJ", "previous");
  ASSERT_EQ(chmod(".", 0555), 0);
  const WriteOutcome outcome = Batch();
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, "Access denied");
  EXPECT_EQ(ReadFile("MASTBLT.SBJ"), "previous");
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"MASTBLT.SBJ", "MASTER.LST"}));
}

}  // namespace
}  // namespace catalox

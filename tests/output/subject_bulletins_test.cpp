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

TEST_F(SubjectBulletins, BatchNamesBothFilesOnItsRow) {
  ReadList(FixtureFile("board/MASTER.LST"));
  WriterView view = View();
  const ListingInput input = Input();
  BatchLog log(screen, 13);
  ASSERT_TRUE(WriteSubjectBulletinsBatch(view, input, log).written);
  EXPECT_EQ(log.Row(), 14);
  const std::string progress = "Writing Subject Lists: MASTBLT.SBJ & MASTBLTG.SBJ";
  EXPECT_EQ(RenderRowText(screen, 13), std::string(CentreColumn(progress) - 1, ' ') + progress);
  EXPECT_EQ(screen.At(13, CentreColumn(progress)).attr, 7);
  EXPECT_EQ(RenderRowText(screen, 14), "");
}

TEST_F(SubjectBulletins, InteractiveShowsItsThreeWindowsAtThePromptAndRestoresTheScreen) {
  ReadList(FixtureFile("board/MASTER.LST"));
  testing::DrawBackdrop(screen);
  const TextScreen before = screen;
  AnswerPromptWithEnter();
  WriterView view = View();
  const ListingInput input = Input();
  ASSERT_TRUE(WriteSubjectBulletinsInteractive(view, input).written);

  ASSERT_TRUE(prompted);
  struct Shown {
    int row, column, frameColour, textColour;
    std::string text;
  };
  for (const Shown& shown : {Shown{9, 27, 14, 12, "Writing Subject Lists to File"},
                             Shown{14, 28, 10, 15, "ASCII List Written to Disk!"},
                             Shown{19, 28, 10, 15, "ANSI  List Written to Disk!"}}) {
    SCOPED_TRACE(shown.text);
    EXPECT_EQ(testing::Cells(atPrompt, shown.row, shown.column, shown.text.size()), shown.text);
    EXPECT_EQ(atPrompt.At(shown.row, shown.column).attr, shown.textColour);
    EXPECT_EQ(atPrompt.At(shown.row - 1, shown.column - 2).ch, 201);
    EXPECT_EQ(atPrompt.At(shown.row - 1, shown.column - 2).attr, shown.frameColour);
  }
  EXPECT_EQ(atPrompt.At(10, 57).ch, 188);
  EXPECT_EQ(atPrompt.At(15, 56).ch, 188);
  EXPECT_EQ(RenderRowText(atPrompt, 25), "Press <Enter> to continue...");
  EXPECT_EQ(atPrompt.At(25, 80).attr, 112);
  EXPECT_EQ(host.PendingKeys(), 0u);
  EXPECT_TRUE(testing::SameRows(screen, before, 1, 24));
  EXPECT_EQ(ReadFile("MASTBLTG.SBJ"), FixtureFile("board/expected/MASTBLTG.SBJ"));
}

}  // namespace
}  // namespace catalox

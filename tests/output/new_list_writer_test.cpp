// The new master list: the totals rules on generated lists, lists that changed or went away
// since the reading, refusal, stop, and both presentations on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "output/listing_file.h"
#include "output/new_list_writer.h"
#include "output/writer_rig.h"
#include "model/screen_text.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using testing::CrLfFile;
using testing::FileLine;

const std::vector<std::string> kHead(8, "");

class NewList : public testing::WriterTest {
 protected:
  WriteOutcome Batch() {
    WriterView view = View();
    const ListingInput input = Input();
    BatchLog log(screen, 10);
    return WriteNewListBatch(view, input, log);
  }
};

TEST_F(NewList, ASubjectOf1200OnlineAnd3OfflineFilesGetsBothSummariesAndTheTotal1203) {
  std::vector<std::string> lines = kHead;
  lines.push_back("Big Subject");
  for (int n = 0; n < 1200; ++n)
    lines.push_back(FileLine("F" + std::to_string(n) + ".ZIP", "1000", "01/01/94", "A file"));
  for (int n = 0; n < 3; ++n)
    lines.push_back(FileLine("G" + std::to_string(n) + ".ZIP", "OFFLINE", "01/01/94", "Gone"));
  lines.push_back("");
  ReadList(CrLfFile(lines));
  ASSERT_TRUE(Batch().written);

  const std::vector<std::string> written = Lines(ReadFile("MASTER.$$$"));
  const std::vector<std::string> totals = {ThinRule(78),
                                           "1,200 Files, Using   1,200,000 Bytes",
                                           "    3 Files, OFF-LINE, Using 0 Bytes",
                                           DoubleRule(36),
                                           "1,203 Total Files, in Subject 1",
                                           ""};
  ASSERT_GE(written.size(), totals.size());
  EXPECT_EQ(std::vector<std::string>(written.end() - 6, written.end()), totals);
  EXPECT_EQ(written[written.size() - 7], FileLine("G2.ZIP", "OFFLINE", "01/01/94", "Gone"));
}

// The file total under a subject is the sum of the two counts its stored summaries show, in
// every block of a subject split by blank lines, and with file lines among the head lines
// that are read but not copied.
TEST_F(NewList, TheFileTotalIsTheSumOfTheSubjectsStoredSummaries) {
  auto online = [](const std::string& name) { return FileLine(name, "10", "01/01/94", "On line"); };
  auto offline = [](const std::string& name) { return FileLine(name, "OFFLINE", "01/01/94", "Off line"); };
  const std::string filler(40, '-');  // an other line
  const std::string title = "        Master List of the Test Board Files";  // too long for a header
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> totals;  // the lines of every totals block, in order
  };
  const std::vector<std::string> split = {ThinRule(78), "    3 Files, Using          30 Bytes",
                                          "    2 Files, OFF-LINE, Using 0 Bytes", DoubleRule(36),
                                          "    5 Total Files, in Subject 1"};
  std::vector<std::string> splitTwice = split;
  splitTwice.insert(splitTwice.end(), split.begin(), split.end());
  const std::vector<Case> cases = {
      {"groups split by blank lines",
       {"", "", "", "", "", title, "", "", "Split", online("A.ZIP"), online("B.ZIP"), offline("C.ZIP"), "",
        online("D.ZIP"), offline("E.ZIP"), ""},
       splitTwice},
      {"file lines among the head lines",
       {"Uploads", online("A.ZIP"), offline("B.ZIP"), filler, filler, title, filler, filler, online("C.ZIP"),
        offline("D.ZIP"), ""},
       {ThinRule(78), "    2 Files, Using          20 Bytes", "    2 Files, OFF-LINE, Using 0 Bytes",
        DoubleRule(36), "    4 Total Files, in Subject 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadList(CrLfFile(c.lines));
    ASSERT_TRUE(Batch().written);
    const std::vector<std::string> written = Lines(ReadFile("MASTER.$$$"));
    // The totals blocks stand in the copied body, after the listing head's first line.
    const auto body = std::find(written.begin(), written.end(), " " + DoubleRule(78));
    ASSERT_NE(body, written.end());
    std::vector<std::string> totals;
    bool inBlock = false;
    for (auto line = body; line != written.end(); ++line) {
      if (*line == ThinRule(78)) inBlock = true;
      if (line->empty()) inBlock = false;
      if (inBlock) totals.push_back(*line);
    }
    EXPECT_EQ(totals, c.totals);
  }
}

struct ShortCase {
  const char* name;
  std::vector<std::string> lines;
  std::size_t subjectRows;  // lines of the subject table between its two column rules
};

class ShortList : public NewList, public ::testing::WithParamInterface<ShortCase> {};

// Fewer than nine lines: nothing is copied, the title is empty, the heads are complete.
TEST_P(ShortList, GetsBothHeadsAndAnEmptyTitle) {
  ReadList(CrLfFile(GetParam().lines));
  ASSERT_TRUE(Batch().written);
  const std::vector<std::string> written = Lines(ReadFile("MASTER.$$$"));
  const std::size_t head = 17 + GetParam().subjectRows + 2;
  ASSERT_EQ(written.size(), head + 13);
  EXPECT_EQ(written[head], " " + DoubleRule(78));
  EXPECT_EQ(written[head + 10], Centred(""));
  EXPECT_EQ(written.back(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortList,
    ::testing::Values(ShortCase{"Empty", {}, 0},
                      ShortCase{"ThreeLines", {"Games", FileLine("A.ZIP", "10", "01/01/94", "A game"), ""}, 1},
                      ShortCase{"EightLines", kHead, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewList, AListCutShortSinceTheReadingIsWrittenFromWhatIsLeft) {
  UseDisk();
  const std::string list = FixtureFile("board/MASTER.LST");
  ReadList(list);
  // The list now ends in the middle of the Games subject, within a file line.
  const std::size_t cut = list.find("DOOM19S.ZIP") + 20;
  MakeFile(listFileName, list.substr(0, cut));
  ASSERT_TRUE(Batch().written);
  const std::vector<std::string> written = Lines(ReadFile("MASTER.$$$"));
  // The cut line is 20 characters long now, so it reads as a subject header.
  EXPECT_EQ(written.back(), "DOOM19S.ZIP   214340");
  EXPECT_EQ(written[written.size() - 2], "Games");
  EXPECT_EQ(written[written.size() - 3], "");
  EXPECT_EQ(written[written.size() - 4], "    4 Total Files, in Subject 1");
}

TEST_F(NewList, SubjectsAddedSinceTheReadingGetNoTotals) {
  UseDisk();
  const std::string list = FixtureFile("board/MASTER.LST");
  ReadList(list);
  const std::string added =
      CrLfFile({"Added Later", FileLine("NEW.ZIP", "99", "06/30/95", "Not in the tables"), ""});
  std::string changed = list;
  changed.insert(list.find("  9 Files,"), added);
  MakeFile(listFileName, changed);
  ASSERT_TRUE(Batch().written);
  const std::string written = ReadFile("MASTER.$$$");
  EXPECT_NE(written.find(added + std::string(26, ' ') + "6 Files, Using"), std::string::npos);
}

TEST_F(NewList, AMasterListGoneSinceTheReadingLeavesThePreviousNewList) {
  UseDisk();
  ReadList(FixtureFile("board/MASTER.LST"));
  MakeFile("MASTER.$$$", "previous");
  std::filesystem::remove(listFileName);
  const WriteOutcome outcome = Batch();
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, "File not found");
  // The log names the list with the system's reason.
  ASSERT_TRUE(outcome.listError);
  EXPECT_EQ(outcome.listError->path, listFileName);
  EXPECT_EQ(outcome.listError->Reason(), "No such file or directory");
  EXPECT_EQ(ReadFile("MASTER.$$$"), "previous");
  EXPECT_EQ(NamesIn(), std::vector<std::string>{"MASTER.$$$"});
}

TEST_F(NewList, AStopPartWayLeavesThePreviousNewListAndNoTemporaryFile) {
  UseDisk();
  ReadList(FixtureFile("board/MASTER.LST"));
  MakeFile("MASTER.$$$", "previous");
  int lines = 0;
  NewListSteps steps{[] {}, [] {}, [&](std::uint64_t, std::uint64_t) {
                       if (++lines == 1) host.RequestStop();
                     }};
  WriterView view = View();
  const ListingInput input = Input();
  const WriteOutcome outcome = WriteNewListFile(view, input, steps);
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, kStoppedText);
  EXPECT_EQ(ReadFile("MASTER.$$$"), "previous");
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"MASTER.$$$", "MASTER.LST"}));
}

TEST_F(NewList, AListThatWouldBeItsOwnNewListIsRefusedAndStaysAsItWas) {
  UseDisk();
  listFileName = "MASTER.$$$";
  const std::string list = FixtureFile("board/MASTER.LST");
  ReadList(list);
  const WriteOutcome outcome = Batch();
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, "Not written: MASTER.$$$ is the master list");
  EXPECT_EQ(ReadFile("MASTER.$$$"), list);
  EXPECT_EQ(NamesIn(), std::vector<std::string>{"MASTER.$$$"});
}

TEST_F(NewList, ANewListNameThatLinksToTheMasterListIsRefused) {
  UseDisk();
  listFileName = "BOARD.LST";
  const std::string list = FixtureFile("board/MASTER.LST");
  ReadList(list);
  ASSERT_EQ(symlink("BOARD.LST", "BOARD.$$$"), 0);
  const WriteOutcome outcome = Batch();
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, "Not written: BOARD.$$$ is the master list");
  EXPECT_EQ(ReadFile("BOARD.LST"), list);
}

TEST_F(NewList, InteractiveFailureBlinksItsErrorTextUntilEnter) {
  listFileName = "MASTER.$$$";
  ReadList(FixtureFile("board/MASTER.LST"));
  testing::DrawBackdrop(screen);
  const TextScreen before = screen;
  AnswerPromptWithEnter();
  WriterView view = View();
  const ListingInput input = Input();
  const WriteOutcome outcome = WriteNewListInteractive(view, input);
  ASSERT_FALSE(outcome.written);

  ASSERT_TRUE(prompted);
  const int left = CentreColumn(outcome.errorText);
  EXPECT_EQ(atPrompt.At(11, left).ch, 201);
  EXPECT_EQ(atPrompt.At(11, left).attr, 14);
  EXPECT_EQ(atPrompt.At(12, left + 2).attr, 140);
  EXPECT_NE(RenderRowText(atPrompt, 12).find(outcome.errorText), std::string::npos);
  EXPECT_EQ(RenderRowText(atPrompt, 25), "Listing not written!   Press <Enter> to continue...");
  EXPECT_TRUE(testing::SameRows(screen, before, 1, 24));
}

TEST_F(NewList, InteractiveWithoutAKeyboardDoesNotWait) {
  ReadList(FixtureFile("board/MASTER.LST"));
  host.SetHasKeyboard(false);
  testing::DrawBackdrop(screen);
  const TextScreen before = screen;
  WriterView view = View();
  const ListingInput input = Input();
  ASSERT_TRUE(WriteNewListInteractive(view, input).written);
  EXPECT_EQ(host.EmptyReads(), 0u);
  EXPECT_TRUE(testing::SameRows(screen, before, 1, 24));
}

}  // namespace
}  // namespace catalox

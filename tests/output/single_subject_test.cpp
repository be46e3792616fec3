// The single-subject listing: its name, its totals, and every way a subject can fail to give
// one, each read from a list first. The list and the listings stay in memory unless a test
// needs the disk.
#include "output/single_subject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/keys.h"
#include "model/screen_text.h"
#include "model/text_layout.h"
#include "output/writer_rig.h"
#include "support/pause_script.h"

namespace catalox::testing {
namespace {

const std::string kRule = std::string(78, '\xC4');

std::string Online(const std::string& name, int size) {
  return FileLine(name, std::to_string(size), "01/15/90", "A file");
}
std::string Offline(const std::string& name) {
  return FileLine(name, "OFFLINE", "01/15/90", "Gone");
}

class SingleSubjectTest : public WriterTest {
 protected:
  SingleSubjectTest() : WriterTest(DateTime{2026, 12, 22, 10, 0, 0}) {
    settings.headerLine1 = "The Test Board";
    settings.headerLine2 = "Second heading";
  }

  void Read(const std::vector<std::string>& lines) { ReadList(CrLfFile(lines)); }

  // Runs the action, picks the subject, answers its prompt and leaves the subject menu; the
  // screen at the prompt.
  TextScreen Pick(int subject) {
    std::vector<std::string> choose(static_cast<std::size_t>(subject - 1), keys::Down);
    choose.push_back(keys::Enter);
    Run({{choose}, {{keys::Enter}}, {{keys::Esc}}});
    return screens.size() > 1 ? screens[1] : TextScreen{};
  }

  void Run(std::vector<Pause> pauses) {
    PauseScript script(host, screen, std::move(pauses));
    WriterView view = View();
    const ListingInput input = Input();
    WriteSingleSubject(view, input, colours);
    screens = script.Screens();
    EXPECT_TRUE(script.Finished());
  }

  // The message of window 4 (rows 18 to 20) and its colour.
  static std::string Message(const TextScreen& screen) {
    return std::string(TrimBlanks(RenderRowText(screen, 19)));
  }

  std::string Listing(int subject) const { return ReadFile(SingleSubjectFileName(listFileName, subject)); }
  bool Written(int subject) const { return !Listing(subject).empty(); }

  std::vector<std::string> Lines(int subject) const { return WriterTest::Lines(Listing(subject)); }

  // The nine lines of the heading, the subject's title line and the empty line after it
  // included.
  static std::vector<std::string> Heading(const std::string& title) {
    return {Centred("The Test Board"), Centred("Second heading"), "", Centred("Single Subject Listing"),
            Centred("Compiled  12/22/26"), "", "", "Subject " + title, ""};
  }

  // Where the heading starts among the listing's lines; the size when it is not there.
  std::size_t HeadingStart(int subject) const {
    const std::vector<std::string> lines = Lines(subject);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == Centred("The Test Board")) return i;
    return lines.size();
  }

  // The listing's lines above its heading, and those after it.
  std::vector<std::string> Above(int subject) const {
    const std::vector<std::string> lines = Lines(subject);
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(HeadingStart(subject))};
  }
  std::vector<std::string> Body(int subject) const {
    const std::vector<std::string> lines = Lines(subject);
    const std::size_t start = std::min(HeadingStart(subject) + 9, lines.size());
    return {lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end()};
  }

  ColourScheme colours{9, 14, 112};
  std::vector<TextScreen> screens;
};

TEST(SingleSubjectFileName, TheListsNameUpToItsFirstDotAndThreeDigits) {
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"MASTER.LST", 9, "MASTER.009"},
      {"MASTER.LST", 10, "MASTER.010"},
      {"MASTER.LST", 250, "MASTER.250"},
      {"MASTER.LST", 1234, "MASTER.1234"},
      {"MASTER", 7, "007"},
      {"D:\\BBS.V2\\LIST", 7, "D:\\BBS.007"},
      {"lists/all.lst", 12, "lists/all.012"}};
  for (const auto& [list, subject, name] : cases)
    EXPECT_EQ(SingleSubjectFileName(list, subject), name) << list;
}

TEST_F(SingleSubjectTest, TheTotalsFollowTheKindsOfFilesInTheSubject) {
  std::vector<std::string> lines = {"Both",
                                    Online("A.ZIP", 100),
                                    Offline("B.ZIP"),
                                    Online("C.ZIP", 200),
                                    "",
                                    "Online only",
                                    Online("D.ZIP", 5),
                                    "",
                                    "Offline only",
                                    Offline("E.ZIP"),
                                    Offline("F.ZIP"),
                                    ""};
  // A subject of 1,200 on-line and 3 off-line files.
  lines.push_back("Large");
  for (int i = 0; i < 1200; ++i) lines.push_back(Online("L" + std::to_string(i) + ".ZIP", 1));
  for (int i = 0; i < 3; ++i) lines.push_back(Offline("O" + std::to_string(i) + ".ZIP"));
  lines.push_back("");
  Read(lines);
  Run({{{keys::Enter}},
       {{keys::Enter}},
       {{keys::Down, keys::Enter}},
       {{keys::Enter}},
       {{keys::Down, keys::Enter}},
       {{keys::Enter}},
       {{keys::Down, keys::Enter}},
       {{keys::Enter}},
       {{keys::Esc}}});
  const std::string doubleRule(36, '\xCD');
  EXPECT_EQ(Body(1), (std::vector<std::string>{Online("A.ZIP", 100), Offline("B.ZIP"), Online("C.ZIP", 200), kRule,
                                               "    2 Files, Using         300 Bytes",
                                               "    1 File,  OFF-LINE, Using 0 Bytes", doubleRule,
                                               "    3 Total Files, in Subject 1"}));
  EXPECT_EQ(Body(2), (std::vector<std::string>{Online("D.ZIP", 5), kRule, "    1 File,  Using           5 Bytes"}));
  EXPECT_EQ(Body(3), (std::vector<std::string>{Offline("E.ZIP"), Offline("F.ZIP"), kRule,
                                               "    2 Files, OFF-LINE, Using 0 Bytes"}));
  const std::vector<std::string> large = Body(4);
  ASSERT_GE(large.size(), 2U);
  EXPECT_EQ(large.back(), "1,203 Total Files, in Subject 4");
  EXPECT_EQ(Lines(1).front(), Centred("The Test Board")) << "the listing starts with its heading";
}

// The line after the header is the subject's first line under the heading when it is a file
// line or continues a description; an empty line or a rule there keeps its place above the
// heading, as boards that put one under every header have their listings.
TEST_F(SingleSubjectTest, TheLineAfterTheHeaderGoesUnderTheHeadingWhenItIsTheSubjects) {
  struct Case {
    const char* what;
    std::string after;
    bool under;
  };
  for (const Case& c : {Case{"an on-line file", Online("A.ZIP", 100), true},
                        Case{"an off-line file", Offline("A.ZIP"), true},
                        Case{"a continuation line", "            | a description goes on", true},
                        Case{"an empty line", "", false},
                        Case{"a rule", std::string(78, '\xC4'), false}}) {
    SCOPED_TRACE(c.what);
    Read({"Games", c.after, Online("B.ZIP", 2), ""});
    Pick(1);
    std::vector<std::string> expected = c.under ? std::vector<std::string>{} : std::vector<std::string>{c.after};
    for (const std::string& line : Heading("1 - Games")) expected.push_back(line);
    if (c.under) expected.push_back(c.after);
    expected.push_back(Online("B.ZIP", 2));
    expected.push_back(kRule);
    const std::vector<std::string> lines = Lines(1);
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
  }
}

// Its summaries show 10,000 files through "####," with the overflow mark; the total is still
// the sum of the subject's two counts, shown through the same mask.
TEST_F(SingleSubjectTest, ASubjectOfTenThousandFilesOrMoreGetsItsExactTotal) {
  std::vector<std::string> lines = {"Huge"};
  for (int i = 0; i < 10000; ++i) lines.push_back(Online("H" + std::to_string(i) + ".ZIP", 1));
  for (int i = 0; i < 25; ++i) lines.push_back(Offline("O" + std::to_string(i) + ".ZIP"));
  lines.push_back("");
  Read(lines);
  Pick(1);
  const std::vector<std::string> body = Body(1);
  ASSERT_GE(body.size(), 5U);
  EXPECT_EQ(std::vector<std::string>(body.end() - 5, body.end()),
            (std::vector<std::string>{kRule, "%,000 Files, Using      10,000 Bytes",
                                      "   25 Files, OFF-LINE, Using 0 Bytes", std::string(36, '\xCD'),
                                      "%,025 Total Files, in Subject 1"}));
}

TEST_F(SingleSubjectTest, SubjectsAreFoundByTheirNumberNotByTheirName) {
  // Two subjects of the same name, and a header with blanks around it.
  Read({"Games", Online("ONE.ZIP", 1), Online("TWO.ZIP", 2), "", "Games", Online("THREE.ZIP", 3),
        Online("FOUR.ZIP", 4), "", " Spaced  ", Online("FIVE.ZIP", 5), Online("SIX.ZIP", 6), ""});
  Run({{{keys::Down, keys::Enter}},
       {{keys::Enter}},
       {{keys::Down, keys::Enter}},
       {{keys::Enter}},
       {{keys::Esc}}});
  EXPECT_EQ(Body(2), (std::vector<std::string>{Online("THREE.ZIP", 3), Online("FOUR.ZIP", 4), kRule,
                                               "    2 Files, Using           7 Bytes"}));
  EXPECT_NE(Listing(2).find("Subject 2 - Games\r\n"), std::string::npos);
  EXPECT_EQ(Body(3).front(), Online("FIVE.ZIP", 5));
  EXPECT_NE(Listing(3).find("Subject 3 -  Spaced\r\n"), std::string::npos)
      << Listing(3).substr(0, 600);
}

TEST_F(SingleSubjectTest, AListThatNoLongerHoldsTheSubjectGivesAMessageAndNoListing) {
  struct Case {
    const char* what;
    std::vector<std::string> changedTo;
    std::string message;
  };
  UseDiskList();  // the list changes after the reading
  for (const Case& c :
       {Case{"subject gone", {"Only", Online("A.ZIP", 1), ""}, "Subject 2 not found in MASTER.LST"},
        Case{"header on the last line",
             {"Only", Online("A.ZIP", 1), "", "Second"},
             "Subject 2 has no lines in MASTER.LST"}}) {
    SCOPED_TRACE(c.what);
    Read({"Only", Online("A.ZIP", 1), "", "Second", Online("B.ZIP", 2), ""});
    MakeFile(listFileName, CrLfFile(c.changedTo));
    const TextScreen prompt = Pick(2);
    EXPECT_EQ(Message(prompt), "\u2551 " + c.message + " \u2551");
    EXPECT_EQ(prompt.At(19, CentreColumn(c.message) + 2).attr, 140);
    EXPECT_EQ(RenderRowText(prompt, 25), "Press <Enter> to continue...");
    EXPECT_FALSE(Written(2));
    EXPECT_EQ(host.Logged().back(), c.message) << "the log is told too";
  }
}

TEST_F(SingleSubjectTest, ASubjectThatRunsToTheEndOfTheListIsWrittenAndSaysSo) {
  // No blank line closes the last subject: its summaries were never stored.
  Read({"First", Online("A.ZIP", 1), "", "Last", Online("B.ZIP", 2), Online("C.ZIP", 3)});
  const TextScreen prompt = Pick(2);
  EXPECT_NE(
      Message(prompt).find("MASTER.002 Written to Disk! (the subject runs to the end of the list)"),
      std::string::npos)
      << Message(prompt);
  EXPECT_EQ(Body(2), (std::vector<std::string>{Online("B.ZIP", 2), Online("C.ZIP", 3), kRule}));
  EXPECT_EQ(Listing(2).find('\0'), std::string::npos);
  EXPECT_EQ(host.Logged(), std::vector<std::string>{
                                   "MASTER.002: warning: subject 2 runs to the end of the list: no empty line closes it"});
}

TEST_F(SingleSubjectTest, SummariesNeverStoredWriteNoCodeZeroBytes) {
  // A description line before the blank line keeps the summaries from being stored.
  Read({"Described", Online("A.ZIP", 1), Online("B.ZIP", 2), "            | more about B", ""});
  Pick(1);
  EXPECT_EQ(Body(1), (std::vector<std::string>{Online("A.ZIP", 1), Online("B.ZIP", 2),
                                               "            | more about B", kRule}));
  EXPECT_EQ(Listing(1).find('\0'), std::string::npos);
}

TEST_F(SingleSubjectTest, NoSubjectsGivesAMessageAndNoMenu) {
  Read({Online("A.ZIP", 1), ""});
  Run({{{keys::Enter}}});
  ASSERT_EQ(screens.size(), 1U);
  EXPECT_NE(RenderRowText(screens[0], 12).find("No Subjects in List!"), std::string::npos);
  EXPECT_EQ(screens[0].At(12, CentreColumn("No Subjects in List!") + 2).attr, 140);
  EXPECT_EQ(screen.At(12, 1), Cell{}) << "the window is closed again";
}

TEST_F(SingleSubjectTest, AListingThatWouldBeTheMasterListIsRefused) {
  UseDisk();
  listFileName = "MASTER.001";
  const std::vector<std::string> lines = {"Only", Online("A.ZIP", 1), Online("B.ZIP", 2), ""};
  Read(lines);
  const TextScreen prompt = Pick(1);
  EXPECT_NE(Message(prompt).find("Not written: MASTER.001 is the master list"), std::string::npos)
      << Message(prompt);
  EXPECT_EQ(host.Logged(), std::vector<std::string>{"Not written: MASTER.001 is the master list"});
  EXPECT_EQ(ReadFile("MASTER.001"), CrLfFile(lines));
}

TEST_F(SingleSubjectTest, AListingThatCannotBeWrittenIsNamedInTheLogWithTheReason) {
  UseDisk();
  Read({"Only", Online("A.ZIP", 1), ""});
  std::filesystem::create_directory("MASTER.001");
  const TextScreen prompt = Pick(1);
  EXPECT_NE(Message(prompt).find("Access denied"), std::string::npos) << Message(prompt);
  EXPECT_EQ(host.Logged(), std::vector<std::string>{"MASTER.001: not written: Is a directory"});
}

}  // namespace
}  // namespace catalox::testing

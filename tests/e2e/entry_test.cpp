// The program entry without a terminal: the Linux conventions, the refusal of interactive
// mode, and batch mode printing its screen as plain text, as a cron job runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/e2e_support.h"
#include "model/text_layout.h"

namespace catalox::e2e {
namespace {

// The newline after the last line adds no empty entry, while blank lines in between count, so a
// full screen gives exactly 25.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Entry, HelpAndVersionPrintToStandardOutputAndSucceed) {
  TempDir dir;
  for (const char* option : {"--help", "-h"}) {
    const ProcessResult r = RunProcess({CATALOX_BINARY, option}, dir.Root());
    ASSERT_TRUE(r.exited) << option;
    EXPECT_EQ(r.status, 0) << option;
    // rfind at position 0 asks that the output begin with the usage line.
    EXPECT_EQ(r.out.rfind("Usage: catalox", 0), 0u) << r.out;
    // The blanks around /H and /J demand an entry of their own for these letters; the joined
    // /L/D/N/S/H/J alone would not match.
    for (const char* letter : {"/L/D/N/S/H/J", "  /H  ", "  /J  "})
      EXPECT_NE(r.out.find(letter), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("catalox --check LIST"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "") << option;
  }
  const ProcessResult r = RunProcess({CATALOX_BINARY, "--version"}, dir.Root());
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "catalox " CATALOX_VERSION "\n");
  EXPECT_EQ(r.err, "");
}

TEST(Entry, InteractiveModeWithoutATerminalExplainsAndEndsWithStatus2) {
  TempDir dir;
  // With a configuration in place, the missing terminal is what stops the run. RunProcess gives
  // the program /dev/null as input and files as outputs.
  WriteConfiguration(dir);
  // A list name without a slash still asks for interactive mode, so both forms must be refused
  // alike, with one line on standard error and nothing on standard output.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"MASTER.LST"}}) {
    std::vector<std::string> argv = {CATALOX_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const ProcessResult r = RunProcess(argv, dir.Root());
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("needs a terminal"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("catalox MASTER.LST /L/D/N/S"), std::string::npos) << r.err;
  }
}

TEST(Entry, BatchModeWithoutATerminalPrintsTheScreenAsPlainText) {
  TempDir dir;
  WriteConfiguration(dir);
  // The slash alone selects batch mode. The name carries a colour sequence to show that bytes from
  // the command line do not reach the output as control codes.
  const ProcessResult r = RunProcess({CATALOX_BINARY, "a\x1b[31mb.lst", "/X"}, dir.Root());
  ASSERT_TRUE(r.exited) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 25u) << r.out;
  // The batch screen has v1.0 in its title, where the interactive backdrop has v1.1.
  EXPECT_NE(lines[0].find("Catalox  v1.0"), std::string::npos) << r.out;
  // The command tail in capitals; its ESC byte shown as the glyph of code 27, never sent.
  EXPECT_NE(lines[3].find("Input File:  A\u2190[31MB.LST"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

// A row holding only the text at its CentreColumn, as the plain screen shows it.
std::string Centred(std::string_view text) {
  // CentreColumn counts from 1, so a text in column 27 has 26 blanks before it.
  return std::string(static_cast<std::size_t>(CentreColumn(text) - 1), ' ') + std::string(text);
}

TEST(Entry, BatchRunOnTheExampleBoardPrintsItsScreenAndWritesEveryListing) {
  TempDir dir;
  CopyExampleBoard(dir);
  // Name and letters are given in lower case, while the files and the screen below have them in
  // capitals.
  const ProcessResult r = RunProcess({CATALOX_BINARY, "master.lst", "/l/d/n/s"}, dir.Root());
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* name : {"MASTER.$$$", "MASTBLT.SBJ", "MASTBLTG.SBJ", "MASTBLT.ULD", "MASTBLTG.ULD",
                           "MASTBLT.ULN", "MASTBLTG.ULN"})
    EXPECT_FALSE(dir.Read(name).empty()) << name;
  const std::vector<std::string> lines = Lines(r.out);
  // Must hold before the rows are indexed; lines[3] is screen row 4 and lines[21] row 22.
  ASSERT_EQ(lines.size(), 25U) << r.out;
  EXPECT_EQ(lines[3], std::string(26, ' ') + "Input File:  MASTER.LST");
  EXPECT_EQ(lines[10], Centred("New File List Written to Disk!"));
  EXPECT_EQ(lines[19], Centred("Subject Lists Written!"));
  EXPECT_EQ(lines[21], std::string(26, ' ') + "File Processing Completed!");
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "plain text, no escape sequences";
  EXPECT_EQ(r.err, "");
}

TEST(Entry, BatchFailuresEndWithStatusOneAndSayWhyOnTheScreen) {
  TempDir dir;
  CopyExampleBoard(dir);
  struct Case {
    std::vector<std::string> arguments;
    std::string shown;  // on row 13
  };
  // "/L" alone leaves an empty list name in front of its slash, which is a bad filename; GONE.LST
  // is a valid name with no file behind it.
  for (const Case& c : {Case{{"/L"}, "Bad filename"}, Case{{"GONE.LST", "/L"}, "File not found"}}) {
    std::vector<std::string> argv = {CATALOX_BINARY};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult r = RunProcess(argv, dir.Root());
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.status, 1) << c.shown;
    ASSERT_GE(Lines(r.out).size(), 13U) << r.out;
    EXPECT_EQ(Lines(r.out)[12], Centred(c.shown));
  }
  // Removed only after the loop, whose cases need the configuration to get as far as the list.
  // MASTER.LST stays, so the error can come only from the missing configuration.
  std::filesystem::remove(std::filesystem::path(dir.Root()) / "KRB11.CNF");
  const ProcessResult r = RunProcess({CATALOX_BINARY, "MASTER.LST", "/L"}, dir.Root());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("File not found"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Error with Configuration File!"), std::string::npos) << r.out;
  // The run must stop before it writes a new list; Read gives an empty string for a file that does
  // not exist.
  EXPECT_TRUE(dir.Read("MASTER.$$$").empty());
}

}  // namespace
}  // namespace catalox::e2e

// What a run tells the sysop, through the real binary without a terminal: every row of the
// batch screen on standard output in the order written, every warning and error on standard
// error with the file and the system's reason, and an exit status that tells cron the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "listing/list_lines.h"

namespace catalox::e2e {
namespace {

using testing::CrLfFile;
using testing::FileLine;

// getline drops the LF but would keep a CR, so a row counts as empty only when nothing at all
// stands before its LF. An LF at the very end of the text adds no extra empty row, which the exact
// row count in the transcript test relies on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::vector<std::string> kHead(8, std::string(40, '='));
const std::string kFileA = FileLine("A.ZIP", "1000", "03/14/93", "The first file");
// Kept apart from the lines before it so that a case can put a Ctrl-Z exactly between the two
// halves. Its four lines, the empty one included, and its byte count both appear in the warning
// expected for that Ctrl-Z.
const std::string kTail = CrLfFile({"Games", FileLine("B.ZIP", "2000", "03/14/93", "The second file"), "",
                                    "     2 Files, 3000 Bytes In Database"});
const std::string kHeadAndUtilities = CrLfFile(kHead) + CrLfFile({"Utilities", kFileA, ""});

// The list of every case: two subjects; "Games" starts on line 12.
void WriteBoard(const TempDir& dir) {
  WriteConfiguration(dir);
  dir.Write("MASTER.LST", kHeadAndUtilities + kTail);
}

// Only the piece that was not understood is quoted: "/Q/S" gives a message for "/Q" alone, and the
// separate arguments "/" and "L" are quoted joined by a blank, as "/ L".
std::string Skipped(const std::string& piece) {
  return "catalox: \"" + piece + "\" names no listing (L, D, N, S, H or J): skipped\n";
}

// Built without the "catalox: " prefix and the line end, because a batch run adds the prefix on
// standard error while --check prints the bare text on standard output. The byte count leaves out
// the Ctrl-Z itself. It must be defined after kTail, whose size it reads during start-up.
const std::string kCtrlZ = "MASTER.LST:12: warning: Ctrl-Z (code 26) ends the reading here: 4 lines (" +
                           std::to_string(kTail.size()) + " bytes) after it are not read";

struct LogCase {
  const char* name;
  std::function<void(const TempDir&)> change;  // made to the board before the run
  std::vector<std::string> arguments;
  int status;
  // Compared whole, so an empty text demands silence on standard error; standard output is only
  // searched for pieces.
  std::string err;
  std::vector<std::string> outHas;
  std::vector<std::string> outLacks;
};

// GoogleTest finds this function through the namespace of LogCase, so it has to stay in it.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const LogCase& c, std::ostream* out) { *out << c.name; }

class SysopLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(SysopLog, NamesWhatWentWrongOnStandardErrorAndEndsWithItsStatus) {
  const LogCase& c = GetParam();
  TempDir dir;
  WriteBoard(dir);
  // Comes after the standard board is written, so that a case can overwrite or remove one of its
  // files.
  c.change(dir);
  std::vector<std::string> argv = {CATALOX_BINARY};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const ProcessResult r = RunProcess(argv, dir.Root());
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  for (const std::string& text : c.outHas) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
  for (const std::string& text : c.outLacks) EXPECT_EQ(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

const auto kAsItIs = [](const TempDir&) {};
const std::string kCompleted = "File Processing Completed!";

// A skipped piece ends with status 2 even when other letters ran, a file that cannot be read with
// 1, and mere warnings with 0. The same Ctrl-Z therefore gives 0 in batch but 1 under --check.
// Case names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysopLog,
    ::testing::Values(
        LogCase{"ALetterThatNamesNoListing", kAsItIs, {"MASTER.LST", "/Q"}, 2, Skipped("/Q"), {kCompleted}, {}},
        LogCase{"ABlankAfterTheSlash", kAsItIs, {"MASTER.LST", "/", "L"}, 2, Skipped("/ L"), {kCompleted},
                {"Written"}},
        LogCase{"NoLetterAtAll", kAsItIs, {"MASTER.LST", "/"}, 2, Skipped("/"), {kCompleted}, {}},
        LogCase{"KnownLettersStillRun", kAsItIs, {"MASTER.LST", "/Q/S"}, 2, Skipped("/Q"),
                {"Subject Lists Written!", kCompleted}, {}},
        LogCase{"ADirectoryAsTheList",
                [](const TempDir& d) { std::filesystem::create_directory(d.Path("DIR.LST")); },
                {"DIR.LST", "/L"}, 1, "catalox: DIR.LST: Is a directory\n", {"File not found"}, {kCompleted}},
        LogCase{"AMissingList", kAsItIs, {"GONE.LST", "/L"}, 1, "catalox: GONE.LST: No such file or directory\n",
                {"File not found"}, {kCompleted}},
        LogCase{"AMissingConfiguration", [](const TempDir& d) { std::filesystem::remove(d.Path("KRB11.CNF")); },
                {"MASTER.LST", "/L"}, 1, "catalox: KRB11.CNF: No such file or directory\n",
                {"File not found", "Error with Configuration File!"}, {"Press <ESC>", "ESC", kCompleted}},
        LogCase{"NumberLinesWithoutANumberOrBelowZero",
                [](const TempDir& d) {
                  d.Write("KRB11.CNF", "Test Board\r\nFile Listing\r\n*.LST\r\nMASTER.LST\r\nabc\r\n-5\r\n");
                },
                {"MASTER.LST", "/S"}, 0,
                "catalox: KRB11.CNF:5: warning: \"abc\" (the days an upload counts as recent) holds no number: "
                "read as 0\n"
                "catalox: KRB11.CNF:6: warning: \"-5\" (the pause after each line read) is a negative number: "
                "read as -5\n",
                {"Subject Lists Written!"}, {}},
        LogCase{"ACtrlZInMidListInBatch",
                [](const TempDir& d) { d.Write("MASTER.LST", kHeadAndUtilities + "\x1a" + kTail); },
                {"MASTER.LST", "/S"}, 0, "catalox: " + kCtrlZ + "\n", {"Subject Lists Written!"}, {}},
        LogCase{"ACtrlZInMidListInTheCheck",
                [](const TempDir& d) { d.Write("MASTER.LST", kHeadAndUtilities + "\x1a" + kTail); },
                {"--check", "MASTER.LST"}, 1, "", {kCtrlZ + "\n"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a terminal every row goes to standard output in the order written, also the rows
// that scrolled off the 25-row screen.
TEST(Transcript, HoldsEveryRowOfAllSixLettersInTheOrderWritten) {
  TempDir dir;
  CopyExampleBoard(dir);
  const ProcessResult r = RunProcess({CATALOX_BINARY, "MASTER.LST", "/L/D/N/S/H/J"}, dir.Root());
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  // Fatal on a mismatch, since the fixed indexes below reach up to 27: 9 opening rows, 6 letters
  // with 3 rows each, and the closing row make 28.
  ASSERT_EQ(lines.size(), 28u) << r.out;
  const std::vector<std::pair<std::string, std::string>> actions = {
      {"Writing New List to: MASTER.$$$", "New File List Written to Disk!"},
      {"Writing Uploads (Sorted by Date) Lists: MASTBLT.ULD & MASTBLTG.ULD", "Uploads Lists Written!"},
      {"Writing Uploads (Sorted by Name) Lists: MASTBLT.ULN & MASTBLTG.ULN", "Uploads (Name) List Written!"},
      {"Writing Subject Lists: MASTBLT.SBJ & MASTBLTG.SBJ", "Subject Lists Written!"},
      {"Writing HTML Page to: MASTER.HTM", "HTML Page Written!"},
      {"Writing JSON Catalogue to: MASTER.JSON", "JSON Catalogue Written!"}};
  // Each letter takes a starting row, a result row and an empty one: k = 0 covers rows 9 to 11, k
  // = 5 rows 24 to 26.
  for (std::size_t k = 0; k < actions.size(); ++k) {
    EXPECT_NE(lines[9 + 3 * k].find(actions[k].first), std::string::npos) << lines[9 + 3 * k];
    EXPECT_NE(lines[10 + 3 * k].find(actions[k].second), std::string::npos) << lines[10 + 3 * k];
    EXPECT_EQ(lines[11 + 3 * k], "");
  }
  EXPECT_NE(lines[27].find(kCompleted), std::string::npos) << lines[27];
}

// An exception that escapes, here for want of memory: a line of 48 MB without a line end is
// read whole, under a limit of 90 MB of address space (the program needs some 45 MB to
// start). The sanitizers reserve far more address space than that, so their build skips.
constexpr const char* kMemoryLimit = "ulimit -v 90000; ";

void WriteHugeLine(const TempDir& dir) {
  // With the configuration in place, memory is what the run lacks, not a file.
  WriteConfiguration(dir);
  dir.Write("HUGE.LST", "Utilities\r\n" + std::string(48u << 20, 'x'));
}

TEST(EscapingException, IsNamedOnStandardErrorAndEndsTheRunWithStatus1) {
#ifdef CATALOX_SANITIZE
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  TempDir dir;
  WriteHugeLine(dir);
  // ulimit is built into the shell and binds the shell and what it starts, so the limit never
  // touches the test process itself. Some 45 MB to start plus 48 MB for the line exceed the 90 MB
  // allowed.
  const ProcessResult r =
      RunProcess({"/bin/sh", "-c", kMemoryLimit + ShellQuote(CATALOX_BINARY) + " HUGE.LST /S"}, dir.Root());
  ASSERT_TRUE(r.exited) << r.err;
  // An exception nobody caught would abort the program, which does not give status 1.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "catalox: std::bad_alloc\n");
}

TEST(EscapingException, OnATerminalGivesTheTerminalBackBeforeItIsNamed) {
  REQUIRE_TMUX();
#ifdef CATALOX_SANITIZE
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  TempDir dir;
  WriteHugeLine(dir);
  Tmux tmux(80, 25, dir.Root(), kMemoryLimit + AroundRun(" HUGE.LST"));
  // The size is checked first because row 24 may not exist yet; rfind with position 0 tests for a
  // prefix only.
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) {
    return rows.size() == 25 && rows[24].rfind("Press <Enter> to pick from list...", 0) == 0;
  })) << Dump(tmux.Rows());
  tmux.SendKeys({"Enter"});  // the name offered in the field: the list is read
  WaitForExit(tmux, 1);
  const Rows rows = tmux.Rows();
  // Text drawn on the alternate screen vanishes when that screen is left, so finding the message
  // between the shell's two markers shows it was written after the terminal was given back. A
  // message that is not found has a negative row and fails the first comparison.
  const int named = FindRow(rows, "catalox: std::bad_alloc");
  EXPECT_GT(named, FindRow(rows, "BEFORE-RUN")) << Dump(rows);
  EXPECT_LT(named, FindRow(rows, "EXIT=1")) << Dump(rows);
  ExpectTerminalGivenBack(tmux, dir);
}

}  // namespace
}  // namespace catalox::e2e

// The real binary in a real terminal (tmux): the backdrop, the terminal given back on every
// way out, suspend and continue, control bytes in shown text, resizing, and terminals
// without colours or UTF-8.
#include <signal.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/startup.h"
#include "e2e/e2e_support.h"
#include "model/text_layout.h"

namespace catalox::e2e {
namespace {

// The backdrop under the first file selection of a board; Esc there ends the run.
TEST(Terminal, BackdropInColourThenEscGivesTheTerminalBack) {
  REQUIRE_TMUX();
  TempDir dir;
  WriteConfiguration(dir);
  Tmux tmux(80, 25, dir.Root(), AroundRun());
  WaitForBackdrop(tmux);
  const std::string prompt = "Press <Enter> to pick from list... (Alt-C=Clear  Alt-R=Restore)";
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return rows[24] == prompt; }))
      << Dump(tmux.Rows());

  const Rows rows = tmux.Rows();
  // Title centred on row 1 (its leading blank at the centring column), date and clock.
  EXPECT_EQ(rows[0].substr(CentreColumn(kInteractiveTitle) - 1, 14), kInteractiveTitle);
  EXPECT_TRUE(std::regex_match(rows[0].substr(2, 8), std::regex(R"(\d\d/\d\d/\d\d)"))) << rows[0];
  EXPECT_TRUE(std::regex_match(rows[0].substr(70, 8), std::regex(R"(\d\d:\d\d:\d\d)")))
      << rows[0];
  const std::string notice = kMakerNotice;
  const int left = CentreColumn(notice) - 1;
  EXPECT_EQ(rows[1], Repeat(kShade, left) + notice +
                         Repeat(kShade, 80 - left - static_cast<int>(notice.size())));
  // Shade everywhere but under the file selection's window on rows 5 to 7.
  for (int row = 2; row <= 23; ++row) {
    if (row >= 4 && row <= 6) continue;
    EXPECT_EQ(rows[row], Repeat(kShade, 80)) << row + 1;
  }
  EXPECT_EQ(rows[5], Repeat(kShade, 22) + "\u2551  File Selection:  *.LST         \u2551" +
                         Repeat(kShade, 23));

  // The PC colours exactly: black on grey, red title, dark grey notice on grey.
  const Rows coloured = tmux.Rows(true);
  EXPECT_NE(coloured[0].find("\x1b[30m\x1b[47m"), std::string::npos) << coloured[0];
  EXPECT_NE(coloured[0].find("\x1b[31m Catalox  v1.1"), std::string::npos) << coloured[0];
  EXPECT_NE(coloured[1].find("\x1b[90m\x1b[47m Catalox"), std::string::npos) << coloured[1];
  EXPECT_NE(coloured[24].find("\x1b[30m\x1b[47mPress"), std::string::npos) << coloured[24];
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");

  tmux.SendKeys({"Escape"});
  WaitForExit(tmux, 0);
  ExpectTerminalGivenBack(tmux, dir);
}

TEST(Terminal, SignalsEndTheRunAndGiveTheTerminalBack) {
  REQUIRE_TMUX();
  struct Case {
    const char* name;
    int signal;  // sent to the program; 0: Ctrl-C typed on the terminal
    int status;
  };
  for (const Case& c : {Case{"Ctrl-C", 0, 130}, Case{"SIGTERM", SIGTERM, 143},
                        Case{"SIGHUP", SIGHUP, 129}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Tmux tmux(80, 25, dir.Root(), AroundRun());
    WaitForBackdrop(tmux);
    if (c.signal == 0) {
      tmux.SendKeys({"C-c"});
    } else {
      ASSERT_GT(tmux.ChildPid(), 0);
      kill(tmux.ChildPid(), c.signal);
    }
    WaitForExit(tmux, c.status);
    ExpectTerminalGivenBack(tmux, dir);
  }
}

// Ctrl-Z and fg at an interactive shell with job control, as an operator would use them.
TEST(Terminal, SuspendGivesTheTerminalBackAndContinueRedraws) {
  REQUIRE_TMUX();
  TempDir dir;
  WriteConfiguration(dir);
  Tmux tmux(80, 25, dir.Root(), "unset ENV; PS1='$ ' exec sh -i");
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) { return FindRow(rows, "$") >= 0; }))
      << Dump(tmux.Rows());
  const auto ttyModes = [&] {
    return RunProcess({"stty", "-g", "-F", tmux.Format("#{pane_tty}")}, dir.Root()).out;
  };
  const std::string before = ttyModes();
  tmux.SendKeys({"-l", ShellQuote(CATALOX_BINARY)});
  tmux.SendKeys({"Enter"});
  WaitForBackdrop(tmux);

  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) { return AnyRowHas(rows, "Stopped"); }))
      << Dump(tmux.Rows());
  EXPECT_EQ(tmux.Format(kModes), kFreshModes);
  EXPECT_EQ(ttyModes(), before);
  EXPECT_FALSE(AnyRowHas(tmux.Rows(), kShade)) << Dump(tmux.Rows());

  tmux.SendKeys({"fg", "Enter"});
  WaitForBackdrop(tmux);
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) { return !AnyRowHas(rows, kShade); }));
  tmux.SendKeys({"-l", "echo EXIT=$?"});
  tmux.SendKeys({"Enter"});
  WaitForExit(tmux, 0);
  EXPECT_EQ(tmux.Format(kModes), kFreshModes);
  EXPECT_EQ(ttyModes(), before);
}

TEST(Terminal, BatchRowsStayOnTheScreenAndAnEscByteInThemIsShownNotSent) {
  REQUIRE_TMUX();
  TempDir dir;
  WriteConfiguration(dir);
  Tmux tmux(80, 25, dir.Root(), AroundRun(" " + ShellQuote("A\x1b[31mB") + " /X"));
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) { return FindRow(rows, "EXIT=") >= 0; }))
      << Dump(tmux.Rows());

  const Rows rows = tmux.Rows();
  EXPECT_NE(rows[0].find("Catalox  v1.0"), std::string::npos) << Dump(rows);
  EXPECT_NE(rows[1].find(TrimBlanks(kMakerNotice)), std::string::npos) << Dump(rows);
  EXPECT_NE(rows[3].find("Input File:  A\u2190[31MB"), std::string::npos) << Dump(rows);
  EXPECT_NE(rows[4].find("Parameters:"), std::string::npos) << Dump(rows);
  EXPECT_NE(rows[4].find("/X"), std::string::npos) << Dump(rows);
  EXPECT_GT(FindRow(rows, "EXIT="), 4) << Dump(rows);  // the shell goes on below the rows
  // The log's lines come after the rows, the ESC byte in caret form.
  const int skipped = FindRow(rows, "catalox: \"/X\" names no listing");
  const int missing = FindRow(rows, "catalox: A^[[31MB: No such file or directory");
  EXPECT_GT(skipped, 12) << Dump(rows);  // below row 13, the last row written
  EXPECT_EQ(missing, skipped + 1) << Dump(rows);
  EXPECT_EQ(FindRow(rows, "EXIT="), missing + 1) << Dump(rows);
  EXPECT_EQ(tmux.Screen(true).find("\x1b[31m"), std::string::npos);
  EXPECT_EQ(tmux.Format(kModes), kFreshModes);
}

TEST(Terminal, ASmallTerminalAsksFor80By25AndRecoversWhenResized) {
  REQUIRE_TMUX();
  TempDir dir;
  WriteConfiguration(dir);
  Tmux tmux(70, 20, dir.Root(), AroundRun());
  const std::string message = "Please enlarge the terminal to 80 x 25";
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return AnyRowHas(rows, message); }))
      << Dump(tmux.Rows());
  Rows rows = tmux.Rows();
  EXPECT_EQ(rows[10], std::string((70 - message.size()) / 2, ' ') + message) << Dump(rows);
  EXPECT_FALSE(AnyRowHas(rows, kShade)) << Dump(rows);

  tmux.Resize(80, 25);
  WaitForBackdrop(tmux);
  EXPECT_FALSE(AnyRowHas(tmux.Rows(), message)) << Dump(tmux.Rows());

  // Larger: the screen at the top-left, nothing beside or below it.
  tmux.Resize(100, 30);
  ASSERT_TRUE(tmux.WaitFor([](const Rows& r) { return r.size() == 30 && BackdropShown(r); }))
      << Dump(tmux.Rows());
  rows = tmux.Rows();
  for (int row = 25; row < 30; ++row) EXPECT_EQ(rows[row], "") << row + 1;

  tmux.SendKeys({"Escape"});
  WaitForExit(tmux, 0);
  ExpectTerminalGivenBack(tmux, dir);
}

TEST(Terminal, TerminalsWithoutUtf8OrWithoutColoursStillShowTheScreen) {
  REQUIRE_TMUX();
  struct Case {
    const char* term;
    const char* lang;
    std::string shadeRow;   // row 3 as tmux records it
    std::string titleLook;  // in row 1 with its attributes
  };
  for (const Case& c : {
           // 8 colours and no UTF-8: the line-drawing set (shift out, "a" is ▒).
           Case{"xterm", "C", Repeat("a", 80), "\x1b[31m Catalox  v1.1"},
           // No colours: the black-on-grey bar in reverse video.
           Case{"vt100", "C.UTF-8", Repeat(kShade, 80), "\x1b[7m"},
       }) {
    SCOPED_TRACE(c.term);
    TempDir dir;
    WriteConfiguration(dir);
    Tmux tmux(80, 25, dir.Root(), AroundRun(), c.term, c.lang);
    ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) {
      return rows.size() >= 25 && rows[0].find("Catalox  v1.1") != std::string::npos &&
             rows[2] == c.shadeRow;
    })) << Dump(tmux.Rows());
    EXPECT_NE(tmux.Rows(true)[0].find(c.titleLook), std::string::npos) << tmux.Rows(true)[0];
    tmux.SendKeys({"Escape"});
    WaitForExit(tmux, 0);
  }
}

TEST(Terminal, AnUnknownTerminalTypeIsExplainedAndBatchModeStillRuns) {
  REQUIRE_TMUX();
  TempDir dir;
  WriteConfiguration(dir);
  const std::string command = ShellQuote(CATALOX_BINARY) + "; echo EXIT=$?; " +
                              ShellQuote(CATALOX_BINARY) + " LIST.LST /X; exec sleep 600";
  Tmux tmux(80, 40, dir.Root(), command, "no-such-terminal");
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) {
    return FindRow(rows, "EXIT=2") >= 0 && AnyRowHas(rows, "Input File:  LIST.LST");
  })) << Dump(tmux.Rows());
  const Rows rows = tmux.Rows();
  EXPECT_EQ(FindRow(rows, "catalox: the terminal type (TERM) is not known here"), 0) << Dump(rows);
  // Batch mode printed its screen as text below.
  const std::string batchTitle = std::string(32, ' ') + "Catalox  v1.0";
  EXPECT_GT(FindRow(rows, batchTitle), FindRow(rows, "EXIT=2")) << Dump(rows);
}

}  // namespace
}  // namespace catalox::e2e

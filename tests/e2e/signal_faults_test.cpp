// Signals in the middle of writing a large new master list, with the real binary: SIGTERM,
// SIGINT and SIGHUP end the run at once with the previous new list as it was and no
// temporary file (in batch mode, and interactively in a terminal, which is given back);
// SIGKILL leaves the previous new list as it was and a temporary file that is recognisable by
// its name and removed by the next run. A master list cut short or overwritten while the new
// list is being written ends the run normally, with a new list made of what could be read.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/e2e_support.h"
#include "e2e/fault_lists.h"

namespace catalox::e2e {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kPrevious = "the previous new list\r\n";
const Names kBoardFiles = {"BIG.$$$", "BIG.LST", "KRB11.CNF"};

// About 30 MB: long enough to write that a signal surely arrives in the middle.
const std::string& BigList() {
  static const std::string list = LargeMasterList(4000, 100);
  return list;
}

void MakeBoard(const TempDir& dir) {
  WriteListConfiguration(dir, "BIG.LST", 30);
  dir.Write("BIG.LST", BigList());
  dir.Write("BIG.$$$", kPrevious);
}

std::string TemporaryOf(const TempDir& dir, pid_t pid) {
  return dir.Root() + "/.BIG.$$$.catalox-" + std::to_string(pid) + ".tmp";
}

// Starts a batch run of /L and returns once the new list is being written.
void StartWriting(ChildProcess& run, const TempDir& dir) {
  ASSERT_GT(run.Pid(), 0);
  ASSERT_TRUE(WaitForFileSize(TemporaryOf(dir, run.Pid()), 1)) << run.Out() << run.Err();
}

TEST(SignalFaults, AStopSignalWhileWritingLeavesThePreviousNewListAndNoTemporary) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    MakeBoard(dir);
    ChildProcess run({CATALOX_BINARY, "BIG.LST", "/L"}, dir.Root());
    StartWriting(run, dir);
    run.Signal(signal);
    ASSERT_TRUE(run.Wait());
    EXPECT_TRUE(run.Exited()) << "ended by signal " << run.TermSignal();
    EXPECT_EQ(run.ExitStatus(), 128 + signal);
    EXPECT_EQ(dir.Read("BIG.$$$"), kPrevious);
    EXPECT_EQ(NamesIn(dir.Root()), kBoardFiles);
  }
}

TEST(SignalFaults, AKillWhileWritingLeavesARecognisableTemporaryThatTheNextRunRemoves) {
  TempDir dir;
  MakeBoard(dir);
  ChildProcess run({CATALOX_BINARY, "BIG.LST", "/L"}, dir.Root());
  StartWriting(run, dir);
  run.Signal(SIGKILL);
  ASSERT_TRUE(run.Wait());
  EXPECT_EQ(run.TermSignal(), SIGKILL);
  EXPECT_EQ(dir.Read("BIG.$$$"), kPrevious);
  const std::string left = ".BIG.$$$.catalox-" + std::to_string(run.Pid()) + ".tmp";
  EXPECT_EQ(NamesIn(dir.Root()), (Names{left, "BIG.$$$", "BIG.LST", "KRB11.CNF"}));

  const ProcessResult next = RunProcess({CATALOX_BINARY, "BIG.LST", "/S"}, dir.Root(), 120000);
  ASSERT_TRUE(next.exited);
  EXPECT_EQ(next.status, 0) << next.out;
  EXPECT_EQ(dir.Read("BIG.$$$"), kPrevious);
  EXPECT_EQ(NamesIn(dir.Root()), (Names{"BIG.$$$", "BIG.LST", "BIGBLT.SBJ", "BIGBLTG.SBJ", "KRB11.CNF"}));
}

// The state letter of /proc/PID/stat ('T' when stopped); 0 when it cannot be read.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? 0 : stat[end + 2];
}

// True when the signal waits to be handled by the process (sent to it, or to its group).
bool SignalPending(pid_t pid, int signal) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ULL << (signal - 1);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:"))
      if (std::stoull(line.substr(7), nullptr, 16) & bit) return true;
  return false;
}

bool AnyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// Interactively in a terminal: the list chosen and read, "New File List" picked from the
// main menu, and the signal (or Ctrl-C typed) while the new list is being written.
TEST(SignalFaults, AStopSignalWhileWritingInteractivelyGivesTheTerminalBack) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed: terminal tests skipped";
  struct Case {
    const char* name;
    int signal;  // 0: Ctrl-C typed on the terminal
    int status;
  };
  for (const Case& c : {Case{"SIGTERM", SIGTERM, 143}, Case{"SIGHUP", SIGHUP, 129},
                        Case{"Ctrl-C", 0, 130}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    MakeBoard(dir);
    Tmux tmux(80, 25, dir.Root(),
              "trap : INT; stty -g > stty.before; " + ShellQuote(CATALOX_BINARY) +
                  " BIG.LST; echo EXIT=$?; stty -g > stty.after; exec sleep 600");
    const auto shows = [&](const std::string& text) {
      return tmux.WaitFor([&](const std::vector<std::string>& rows) { return AnyRowHas(rows, text); },
                          60000);
    };
    ASSERT_TRUE(shows("File Selection:")) << tmux.Screen();
    tmux.SendKeys({"Enter"});  // the list offered by the command tail
    ASSERT_TRUE(shows("Seconds used to read input file")) << tmux.Screen();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(shows("Writes New Master List to Disk")) << tmux.Screen();
    const pid_t pid = tmux.ChildPid();
    ASSERT_GT(pid, 0);
    tmux.SendKeys({"Enter"});  // New File List
    ASSERT_TRUE(WaitForFileSize(TemporaryOf(dir, pid), 1)) << tmux.Screen();
    // The run is held still while the stop reaches it, so that the stop finds it writing
    // however fast the copy goes; the signal waits until the run goes on.
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(WaitUntil([&] { return ProcessState(pid) == 'T'; }));
    if (c.signal == 0) {
      tmux.SendKeys({"C-c"});
    } else {
      kill(pid, c.signal);
    }
    ASSERT_TRUE(WaitUntil([&] { return SignalPending(pid, c.signal == 0 ? SIGINT : c.signal); }));
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    ASSERT_TRUE(shows("EXIT=" + std::to_string(c.status))) << tmux.Screen();
    EXPECT_EQ(tmux.Format("#{alternate_on}#{cursor_flag}"), "01");
    ASSERT_TRUE(WaitUntil([&] { return !dir.Read("stty.after").empty(); }));
    EXPECT_EQ(dir.Read("stty.after"), dir.Read("stty.before"));
    EXPECT_EQ(dir.Read("BIG.$$$"), kPrevious);
    EXPECT_EQ(NamesIn(dir.Root()), (Names{"BIG.$$$", "BIG.LST", "KRB11.CNF", "stty.after", "stty.before"}));
  }
}

// The lines of a listing all end in CR LF and hold no CR, LF or code-0 byte of their own.
bool WellFormedListing(const std::string& bytes) {
  if (bytes.empty() || !bytes.ends_with("\r\n") || bytes.find('\0') != std::string::npos) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

TEST(SignalFaults, AListCutShortOrOverwrittenWhileTheNewListIsWrittenEndsTheRunNormally) {
  struct Change {
    const char* name;
    void (*apply)(const std::string& path);
  };
  const Change changes[] = {
      {"cut short", [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 100000), 0); }},
      {"overwritten", [](const std::string& path) {
         const int fd = open(path.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         std::string noise(4000000, '\0');
         for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 % 251);
         ASSERT_EQ(pwrite(fd, noise.data(), noise.size(), 2000000), static_cast<ssize_t>(noise.size()));
         close(fd);
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    TempDir dir;
    MakeBoard(dir);
    ChildProcess run({CATALOX_BINARY, "BIG.LST", "/L"}, dir.Root());
    StartWriting(run, dir);
    change.apply(dir.Root() + "/BIG.LST");
    ASSERT_TRUE(run.Wait());
    EXPECT_TRUE(run.Exited()) << "ended by signal " << run.TermSignal();
    EXPECT_EQ(run.ExitStatus(), 0) << run.Out() << run.Err();
    EXPECT_NE(run.Out().find("New File List Written to Disk!"), std::string::npos) << run.Out() << run.Err();
    const std::string written = dir.Read("BIG.$$$");
    EXPECT_TRUE(WellFormedListing(written));
    // The change may come before or after the writer has passed that part of the list, so
    // the new list is at most what the whole unchanged list would give: the list and its
    // subjects' totals, far less than twice the list.
    EXPECT_LT(written.size(), 2 * BigList().size());
    EXPECT_EQ(NamesIn(dir.Root()), kBoardFiles);
  }
}

}  // namespace
}  // namespace catalox::e2e

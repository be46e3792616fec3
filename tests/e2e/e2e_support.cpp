/*
 * Drives the program inside a private tmux server and gathers the checks the terminal tests share.
 * Each Tmux method builds one tmux command line and runs it through RunProcess, so the tmux server
 * holds the session's state and the object holds only the socket name. Tests wait by capturing the
 * pane again and again until a condition holds. AroundRun supplies the shell script whose markers
 * and files WaitForExit and ExpectTerminalGivenBack look for, so those two work only with a pane
 * started from it.
 */
#include "e2e/e2e_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace catalox::e2e {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

void WriteConfiguration(const TempDir& dir) {
  dir.Write("KRB11.CNF", "Test Board\r\nFile Listing\r\n*.LST\r\nMASTER.LST\r\n14\r\n0\r\n");
}

void CopyExampleBoard(const TempDir& dir) {
  for (const char* name : {"KRB11.CNF", "MASTER.LST"})
    std::filesystem::copy_file(std::filesystem::path(CATALOX_SOURCE_DIR) / "examples" / name,
                               std::filesystem::path(dir.Root()) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tested before the clock, so it is tried at least once even with a timeout of
  // 0.
  while (!condition()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped quote
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool Tmux::Available() {
  // Where tmux is not installed the exec fails and the child ends with 127, which counts as not
  // available.
  const ProcessResult r = RunProcess({"tmux", "-V"}, "");
  return r.exited && r.status == 0;
}

Tmux::Tmux(int width, int height, const std::string& dir, const std::string& command,
           const std::string& term, const std::string& lang) {
  static int sessions = 0;
  // The process number and a counter keep sessions apart, both between test programs running at
  // once and within one.
  socket_ = "catalox-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  // The tmux client and server read the locale from their own environment.
  setenv("LANG", "C.UTF-8", 1);
  // TMUX is set when the tests themselves run inside tmux and would tie the client to that outer
  // session. This and LANG change the environment of the whole test process, and later children
  // inherit it.
  unsetenv("TMUX");
  // Each exec replaces the process before it, so the pane's process is the very sh that runs the
  // command; ChildPid depends on that. TERM is set here because tmux gives its panes a value of
  // its own. term and lang go in unquoted and must be plain words.
  const std::string paneCommand = "exec env TERM=" + term + " LANG=" + lang + " LC_ALL=" + lang +
                                  " sh -c " + ShellQuote(command);
  Command({"new-session", "-d", "-s", "e2e", "-x", std::to_string(width), "-y",
           std::to_string(height), "-c", dir, paneCommand});
}

Tmux::~Tmux() { Command({"kill-server"}); }

std::string Tmux::Command(std::vector<std::string> arguments) const {
  // -L selects this object's own server and -f /dev/null keeps the user's tmux settings out. Only
  // standard output is returned, so a failed command looks like one that printed nothing.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProcess(argv, "").out;
}

std::string Tmux::Screen(bool escapes) const {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "e2e"};
  if (escapes) arguments.push_back("-e");
  return Command(arguments);
}

std::vector<std::string> Tmux::Rows(bool escapes) const {
  std::vector<std::string> rows;
  std::istringstream in(Screen(escapes));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

std::string Tmux::Format(const std::string& format) const {
  std::string value = Command({"display-message", "-p", "-t", "e2e", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

void Tmux::SendKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments = {"send-keys", "-t", "e2e"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Command(arguments);
}

void Tmux::Paste(const std::string& text) const {
  Command({"set-buffer", "-b", "e2e", text});
  Command({"paste-buffer", "-p", "-b", "e2e", "-t", "e2e"});
}

void Tmux::Resize(int width, int height) const {
  Command({"resize-window", "-t", "e2e", "-x", std::to_string(width), "-y",
           std::to_string(height)});
}

int Tmux::ChildPid() const {
  const std::string shell = Format("#{pane_pid}");
  // The kernel lists the children of the main thread here, whose id equals the process id. If the
  // file is missing or empty, the read fails and pid stays 0.
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  int pid = 0;
  children >> pid;
  return pid;
}

bool Tmux::WaitFor(const std::function<bool(const std::vector<std::string>& rows)>& ready,
                   int timeoutMs) const {
  return WaitUntil([&] { return ready(Rows()); }, timeoutMs);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string Dump(const Rows& rows) {
  std::string out;
  for (const auto& row : rows) out += "|" + row + "\n";
  return out;
}

int FindRow(const Rows& rows, const std::string& start) {
  // rfind with position 0 matches only at the start of the row.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rfind(start, 0) == 0) return static_cast<int>(i);
  return -1;
}

bool AnyRowHas(const Rows& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// The arguments are appended unquoted right behind the program's name, so they must begin with a
// blank and already be quoted for the shell.
std::string AroundRun(const std::string& arguments) {
  // A trap that does nothing, unlike an ignored signal, is reset to the default in the program the
  // shell starts. Ctrl-C can therefore end the program while the shell lives on to print EXIT=.
  // cat -v makes control bytes in the line read visible, and the final sleep keeps the pane open
  // for captures.
  return "trap : INT; stty -g > stty.before; echo BEFORE-RUN; " + ShellQuote(CATALOX_BINARY) +
         arguments +
         "; echo EXIT=$?; stty -g > stty.after; IFS= read -r line; "
         "printf 'READ=%s\\n' \"$line\" | cat -v; exec sleep 600";
}

bool BackdropShown(const Rows& rows) {
  // Indexes count from 0, so rows[2] and rows[23] are screen rows 3 and 24; the size test comes
  // first to keep them in range.
  return rows.size() >= 25 && rows[0].find("Catalox  v1.1") != std::string::npos &&
         rows[2] == Repeat(kShade, 80) && rows[23] == Repeat(kShade, 80);
}

void WaitForBackdrop(const Tmux& tmux) {
  // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
  // failure itself.
  ASSERT_TRUE(tmux.WaitFor(BackdropShown)) << Dump(tmux.Rows());
}

void WaitForExit(const Tmux& tmux, int status) {
  const std::string line = "EXIT=" + std::to_string(status);
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return FindRow(rows, line) >= 0; }))
      << Dump(tmux.Rows());
}

void ExpectTerminalGivenBack(const Tmux& tmux, const TempDir& dir) {
  EXPECT_EQ(tmux.Format(kModes), kFreshModes);
  // The shell prints EXIT= before stty writes this file, so seeing the exit line does not mean
  // that the file is there.
  ASSERT_TRUE(WaitUntil([&] { return !dir.Read("stty.after").empty(); }));
  EXPECT_EQ(dir.Read("stty.after"), dir.Read("stty.before"));
  const Rows rows = tmux.Rows();
  EXPECT_GE(FindRow(rows, "BEFORE-RUN"), 0) << Dump(rows);
  EXPECT_FALSE(AnyRowHas(rows, kShade)) << Dump(rows);
  // Answers the script's read, which takes a single line, so this check works once per run. Were
  // bracketed paste still on, the row would show its markers as ^[[200~ around the text.
  tmux.Paste("typed");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor([](const Rows& r) { return FindRow(r, "READ=") >= 0; }))
      << Dump(tmux.Rows());
  const Rows after = tmux.Rows();
  EXPECT_EQ(after[static_cast<std::size_t>(FindRow(after, "READ="))], "READ=typed");
}

}  // namespace catalox::e2e

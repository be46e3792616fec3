#include "e2e/e2e_support.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace catalox::e2e {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(left.count(), 0));
}

[[noreturn]] void ExecChild(const std::vector<std::string>& argv, const std::string& dir, int out,
                            int err) {
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Reads both pipes to their ends; false when the deadline came first.
bool ReadBoth(int out, int err, ProcessResult& result, Clock::time_point deadline) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    const int left = MillisecondsLeft(deadline);
    if (left == 0 || poll(fds, 2, left) <= 0) return false;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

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

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir,
                         int timeoutMs) {
  ProcessResult result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) ExecChild(argv, dir, out[1], err[1]);
  close(out[1]);
  close(err[1]);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const bool finished = pid > 0 && ReadBoth(out[0], err[0], result, deadline);
  close(out[0]);
  close(err[0]);
  if (pid <= 0) return result;
  if (!finished) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exited = finished && WIFEXITED(status);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool Tmux::Available() {
  const ProcessResult r = RunProcess({"tmux", "-V"}, "");
  return r.exited && r.status == 0;
}

Tmux::Tmux(int width, int height, const std::string& dir, const std::string& command,
           const std::string& term, const std::string& lang) {
  static int sessions = 0;
  socket_ = "catalox-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  // The tmux client and server read the locale from their own environment.
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("TMUX");
  const std::string paneCommand = "exec env TERM=" + term + " LANG=" + lang + " LC_ALL=" + lang +
                                  " sh -c " + ShellQuote(command);
  Command({"new-session", "-d", "-s", "e2e", "-x", std::to_string(width), "-y",
           std::to_string(height), "-c", dir, paneCommand});
}

Tmux::~Tmux() { Command({"kill-server"}); }

std::string Tmux::Command(std::vector<std::string> arguments) const {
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
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].rfind(start, 0) == 0) return static_cast<int>(i);
  return -1;
}

bool AnyRowHas(const Rows& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

std::string AroundRun(const std::string& arguments) {
  return "trap : INT; stty -g > stty.before; echo BEFORE-RUN; " + ShellQuote(CATALOX_BINARY) +
         arguments +
         "; echo EXIT=$?; stty -g > stty.after; IFS= read -r line; "
         "printf 'READ=%s\\n' \"$line\" | cat -v; exec sleep 600";
}

bool BackdropShown(const Rows& rows) {
  return rows.size() >= 25 && rows[0].find("Catalox  v1.1") != std::string::npos &&
         rows[2] == Repeat(kShade, 80) && rows[23] == Repeat(kShade, 80);
}

void WaitForBackdrop(const Tmux& tmux) {
  ASSERT_TRUE(tmux.WaitFor(BackdropShown)) << Dump(tmux.Rows());
}

void WaitForExit(const Tmux& tmux, int status) {
  const std::string line = "EXIT=" + std::to_string(status);
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return FindRow(rows, line) >= 0; }))
      << Dump(tmux.Rows());
}

void ExpectTerminalGivenBack(const Tmux& tmux, const TempDir& dir) {
  EXPECT_EQ(tmux.Format(kModes), kFreshModes);
  ASSERT_TRUE(WaitUntil([&] { return !dir.Read("stty.after").empty(); }));
  EXPECT_EQ(dir.Read("stty.after"), dir.Read("stty.before"));
  const Rows rows = tmux.Rows();
  EXPECT_GE(FindRow(rows, "BEFORE-RUN"), 0) << Dump(rows);
  EXPECT_FALSE(AnyRowHas(rows, kShade)) << Dump(rows);
  tmux.Paste("typed");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor([](const Rows& r) { return FindRow(r, "READ=") >= 0; }))
      << Dump(tmux.Rows());
  const Rows after = tmux.Rows();
  EXPECT_EQ(after[static_cast<std::size_t>(FindRow(after, "READ="))], "READ=typed");
}

}  // namespace catalox::e2e

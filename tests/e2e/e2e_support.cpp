#include "e2e/e2e_support.h"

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

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "catalox-e2e-XXXXXX").string();
  path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << content;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteConfiguration(const TempDir& dir) {
  dir.Write("KRB11.CNF", "Test Board\r\nFile Listing\r\n*.LST\r\nMASTER.LST\r\n14\r\n0\r\n");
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

}  // namespace catalox::e2e

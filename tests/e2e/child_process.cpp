/*
 * Starts a program with fork and exec, sends its outputs to two temporary files and polls until it
 * ends. Files take any amount of output without a reader, so the child does not stall as it could
 * on a full pipe, and a test can read them while it runs. A pid_ of -1 marks a child that never
 * started, and ended_ one already reaped; Wait, Signal and the destructor go by these two.
 */
#include "e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace catalox::e2e {
namespace {

using Clock = std::chrono::steady_clock;

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// A file for one of the child's outputs; its path, empty when none could be made.
int OutputFile(std::string& path) {
  // mkstemp writes the final name into the buffer, so the string must be modifiable. The path is
  // set only on success, which tells the destructor what to delete.
  std::string pattern = (std::filesystem::temp_directory_path() / "catalox-output-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) path = pattern;
  return fd;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& dir) {
  const int out = OutputFile(outPath_);
  const int err = OutputFile(errPath_);
  // pid_ stays -1, so Wait fails at once; a file that was made is still deleted by the destructor.
  if (out < 0 || err < 0) {
    if (out >= 0) close(out);
    if (err >= 0) close(err);
    return;
  }
  pid_ = fork();
  // Also taken when fork fails, with pid_ at -1. Everything below runs in the child.
  if (pid_ != 0) {
    close(out);
    close(err);
    return;
  }
  // The signals a test sends act as they would from a shell, whatever the test runner
  // ignores or blocks.
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, SIG_DFL);
  // The signal mask survives execvp, so it has to be emptied here.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const int null = open("/dev/null", O_RDONLY);
  dup2(null, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  for (const int fd : {null, out, err}) close(fd);
  // _exit skips the exit handlers and stdio buffers copied from the test process. The codes 126
  // and 127 reach the test as ordinary exit statuses.
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const std::string* path : {&outPath_, &errPath_})
    if (!path->empty()) unlink(path->c_str());
}

void ChildProcess::Signal(int signal) const {
  // Once reaped, the process number may belong to another process, so nothing is sent.
  if (pid_ > 0 && !ended_) kill(pid_, signal);
}

bool ChildProcess::Wait(int timeoutMs) {
  if (pid_ <= 0) return false;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!ended_) {
    int status = 0;
    rusage usage{};
    // WNOHANG returns 0 while the child runs. wait4 also reports this child's own resource use,
    // with ru_maxrss in kilobytes on Linux.
    const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
    if (done == pid_) {
      ended_ = true;
      exited_ = WIFEXITED(status);
      exitStatus_ = exited_ ? WEXITSTATUS(status) : -1;
      termSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      peakKilobytes_ = usage.ru_maxrss;
      break;
    }
    // A timeout leaves the child running, so Wait may be called again.
    if (done < 0 || Clock::now() > deadline) return false;
    Pause();
  }
  return true;
}

std::string ChildProcess::Out() const { return ReadWhole(outPath_); }
std::string ChildProcess::Err() const { return ReadWhole(errPath_); }

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir, int timeoutMs) {
  ChildProcess child(argv, dir);
  ProcessResult result;
  // The result keeps its defaults here: not exited, status -1, both outputs empty.
  if (!child.Wait(timeoutMs)) return result;  // killed as the child goes
  result.exited = child.Exited();
  result.status = child.ExitStatus();
  result.out = child.Out();
  result.err = child.Err();
  return result;
}

bool WaitForFileSize(const std::string& path, long long bytes, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && st.st_size >= bytes) return true;
    Pause();
  }
  return false;
}

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error_code overload a directory that cannot be opened gives no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool HasListingTemporary(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return name.starts_with('.') && name.find(".catalox-") != std::string::npos &&
           name.ends_with(".tmp");
  });
}

}  // namespace catalox::e2e

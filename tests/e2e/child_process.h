// The one way the tests run a program: a child process started in a directory with standard
// input from /dev/null and its two outputs kept, which a test may signal while it works and
// waits for with its peak memory; and RunProcess, which runs one to its end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace catalox::e2e {

class ChildProcess {
 public:
  // Starts argv in dir (the working directory when dir is empty).
  ChildProcess(const std::vector<std::string>& argv, const std::string& dir);
  ~ChildProcess();  // a child still running is killed and reaped
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  void Signal(int signal) const;
  // Waits until the child has ended; false when timeoutMs passed first.
  bool Wait(int timeoutMs = 120000);

  // After Wait: how it ended.
  bool Exited() const { return exited_; }
  int ExitStatus() const { return exitStatus_; }
  int TermSignal() const { return termSignal_; }
  long PeakKilobytes() const { return peakKilobytes_; }
  // What it wrote to standard output and to standard error.
  std::string Out() const;
  std::string Err() const;

 private:
  pid_t pid_ = -1;
  std::string outPath_;
  std::string errPath_;
  bool ended_ = false;
  bool exited_ = false;
  int exitStatus_ = -1;
  int termSignal_ = 0;
  long peakKilobytes_ = 0;
};

struct ProcessResult {
  bool exited = false;  // ended by itself (not killed by a signal or the time limit)
  int status = -1;
  std::string out;
  std::string err;
};

// Runs argv in dir to its end and keeps both outputs; killed after timeoutMs.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir,
                         int timeoutMs = 20000);

// Polls until the file exists and holds at least `bytes` bytes; false after timeoutMs.
bool WaitForFileSize(const std::string& path, long long bytes, int timeoutMs = 60000);

// The names in a directory, sorted.
std::vector<std::string> NamesIn(const std::string& dir);

// True when some name is a temporary file of a listing under way (".NAME.catalox-PID.tmp").
bool HasListingTemporary(const std::vector<std::string>& names);

}  // namespace catalox::e2e

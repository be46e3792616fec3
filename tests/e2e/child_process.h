// A child process that the test does not wait for at once: started in a directory with
// standard input from /dev/null and its outputs kept, signalled while it works, and waited
// for with its peak memory.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace catalox::e2e {

class ChildProcess {
 public:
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
  // What it wrote to standard output and standard error.
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  std::string outputPath_;
  bool ended_ = false;
  bool exited_ = false;
  int exitStatus_ = -1;
  int termSignal_ = 0;
  long peakKilobytes_ = 0;
};

// Polls until the file exists and holds at least `bytes` bytes; false after timeoutMs.
bool WaitForFileSize(const std::string& path, long long bytes, int timeoutMs = 60000);

// The names in a directory, sorted.
std::vector<std::string> NamesIn(const std::string& dir);

// True when some name is a temporary file of a listing under way (".NAME.catalox-PID.tmp").
bool HasListingTemporary(const std::vector<std::string>& names);

}  // namespace catalox::e2e

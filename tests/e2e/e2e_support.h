// Running the real binary: without a terminal (pipes), and in a real terminal (a private tmux
// server with a fixed window size). Waiting is always a bounded poll for expected content.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace catalox::e2e {

// A temporary directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// A configuration file that lets batch mode run.
void WriteConfiguration(const TempDir& dir);

struct ProcessResult {
  bool exited = false;  // ended by itself (not killed by a signal or the time limit)
  int status = -1;
  std::string out;
  std::string err;
};

// Runs argv in dir with standard input from /dev/null and both outputs captured; killed
// after timeoutMs.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& dir,
                         int timeoutMs = 20000);

// Polls until the condition holds; false after timeoutMs.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// A single-quoted shell word.
std::string ShellQuote(const std::string& text);

class Tmux {
 public:
  static bool Available();

  // Starts a private tmux server with one window of the given size running the shell
  // command (TERM and the locale as given) in dir.
  Tmux(int width, int height, const std::string& dir, const std::string& command,
       const std::string& term = "xterm-256color", const std::string& lang = "C.UTF-8");
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // The pane's rows as UTF-8 text; with escapes, with the SGR sequences of the attributes.
  std::vector<std::string> Rows(bool escapes = false) const;
  std::string Screen(bool escapes = false) const;
  // A tmux format of the pane, such as "#{alternate_on}".
  std::string Format(const std::string& format) const;
  void SendKeys(const std::vector<std::string>& keys) const;
  // Pastes text as a terminal does (bracketed when the program asked for it).
  void Paste(const std::string& text) const;
  void Resize(int width, int height) const;
  // The process that the pane's shell is running (its first child); 0 when there is none.
  int ChildPid() const;

  // Polls the screen until the predicate holds; false after timeoutMs.
  bool WaitFor(const std::function<bool(const std::vector<std::string>& rows)>& ready,
               int timeoutMs = 10000) const;

 private:
  std::string Command(std::vector<std::string> arguments) const;
  std::string socket_;
};

}  // namespace catalox::e2e

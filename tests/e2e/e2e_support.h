// Running the real binary: without a terminal (child_process.h), and in a real terminal (a
// private tmux server with a fixed window size), with the checks that the terminal tests share. Waiting is
// always a bounded poll for expected content.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "support/temp_dir.h"

namespace catalox::e2e {

using testing::TempDir;

// A configuration file that lets batch mode run.
void WriteConfiguration(const TempDir& dir);
// The example board of the source tree (KRB11.CNF and MASTER.LST), copied into dir.
void CopyExampleBoard(const TempDir& dir);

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

#define REQUIRE_TMUX() \
  if (!::catalox::e2e::Tmux::Available()) GTEST_SKIP() << "tmux is not installed: terminal tests skipped"

using Rows = std::vector<std::string>;

inline const std::string kShade = "\u2592";

std::string Repeat(const std::string& text, int times);
// The rows for a failure message, each behind a "|".
std::string Dump(const Rows& rows);
// The first row that starts with the text; -1 when none does.
int FindRow(const Rows& rows, const std::string& start);
bool AnyRowHas(const Rows& rows, const std::string& text);

// The shell around a run: it records the tty modes before and after, marks the start and
// prints the exit status, then reads one line (pasted by the test, to see whether bracketed
// paste was switched off again) and waits.
std::string AroundRun(const std::string& arguments = "");

// The interactive backdrop: the title on row 1, shaded rows 3 and 24.
bool BackdropShown(const Rows& rows);
void WaitForBackdrop(const Tmux& tmux);
// Waits for the "EXIT=" line of AroundRun with the status.
void WaitForExit(const Tmux& tmux, int status);

// Terminal modes as a fresh pane has them: normal screen, cursor shown, insert, keypad,
// origin and mouse modes off, wrapping on.
inline constexpr const char* kModes =
    "#{alternate_on}#{cursor_flag}#{insert_flag}#{keypad_cursor_flag}#{keypad_flag}"
    "#{origin_flag}#{mouse_any_flag}#{wrap_flag}";
inline constexpr const char* kFreshModes = "01000001";

// After a run in AroundRun: the screen and modes as before it, the tty modes unchanged, the
// earlier output back, and pasted text arriving plain.
void ExpectTerminalGivenBack(const Tmux& tmux, const TempDir& dir);

}  // namespace catalox::e2e

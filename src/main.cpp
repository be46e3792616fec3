// Program entry: the Linux conventions (--help, --version, --check, --fix), the master list made
// from the board's file areas (--make-list), the choice of host, and the run.
//
// A command tail with a "/" is batch mode: on a terminal its rows are drawn live and stay on
// the screen; without one (cron, a pipe) nothing is shown while it runs and every row is
// printed as plain text at the end. Anything else is interactive mode, which needs a terminal.
// Warnings and errors also go to standard error, the sysop's log; on a terminal only once it
// has been given back. An exception that escapes gives the terminal back, is named there,
// and ends the program with status 1.
#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "check/list_check.h"
#include "core/command_tail.h"
#include "core/program_state.h"
#include "core/startup.h"
#include "fix/fix_run.h"
#include "make_list/make_list_run.h"
#include "platform/headless_host.h"
#include "model/dates.h"
#include "platform/stop_signals.h"
#include "platform/sysop_log.h"
#include "platform/system_clock.h"
#include "platform/terminal_host.h"

namespace {

constexpr const char* kUsage =
    "Usage: catalox [LIST]              interactive: choose a master list, write listings\n"
    "       catalox LIST /L/D/N/S/H/J   batch: read LIST, write the listings named\n"
    "       catalox --check LIST        report the lines of LIST that are not read the way\n"
    "                                   they look (status 0: none, 1: some, 2: unreadable)\n"
    "       catalox --fix LIST OUT      write OUT, a copy of LIST with the lines whose intent\n"
    "                                   is plain laid out as the reader reads them\n"
    "       catalox --make-list AREAS LIST\n"
    "                                   make the master list LIST from the file areas\n"
    "                                   that the areas file AREAS names\n"
    "\n"
    "Batch letters, in any order, each after a slash:\n"
    "  /L  the new master list (NAME.$$$)\n"
    "  /D  the recent uploads, newest first (PREFBLT.ULD, PREFBLTG.ULD)\n"
    "  /N  the recent uploads by file name (PREFBLT.ULN, PREFBLTG.ULN)\n"
    "  /S  the subject totals (PREFBLT.SBJ, PREFBLTG.SBJ)\n"
    "  /H  the catalogue as a web page (NAME.HTM, UTF-8 HTML)\n"
    "  /J  the catalogue as a JSON document (NAME.JSON)\n"
    "\n"
    "LIST and the configuration file KRB11.CNF are read from the working directory;\n"
    "a name with \"/\" in it is read as batch letters. Names are found in any case.\n"
    "\n"
    "AREAS has one line per file area, in board order:\n"
    "  Subject name|directory[|description file]\n"
    "a directory relative to AREAS; the description file FILES.BBS, else DESCRIPT.ION.\n"
    "\n"
    "  -h, --help     show this text\n"
    "      --version  show the version\n";

constexpr const char* kNeedsTerminal =
    "catalox: interactive mode needs a terminal; for batch mode name the listings, "
    "for example: catalox MASTER.LST /L/D/N/S\n";

constexpr const char* kNoKeyboard =
    "catalox: stopped: a prompt waited for a key, and there is no keyboard\n";

// The exit status: 128 + the signal's number when a signal ended the run (130 for Ctrl-C,
// 143 for SIGTERM, 129 for SIGHUP), else the program's own.
int ExitStatus(int programStatus) {
  const int signal = catalox::signals::StopSignal();
  return signal != 0 ? 128 + signal : programStatus;
}

// The batch run's rows as plain text, on standard output.
void PrintTranscript(const catalox::ProgramState& state) {
  std::fputs(state.batchLog.Transcript().c_str(), stdout);
  std::fflush(stdout);
}

int RunHeadless(const std::string& tail) {
  catalox::HeadlessHost host;
  catalox::ProgramState state(host);
  const int status = catalox::RunProgram(state, tail);
  PrintTranscript(state);
  if (host.GaveUpWaitingForKey()) {
    std::fputs(kNoKeyboard, stderr);
    return 1;
  }
  return ExitStatus(status);
}

int RunOnTerminal(std::unique_ptr<catalox::TerminalHost> host, const std::string& tail,
                  bool batch) {
  catalox::ProgramState state(*host);
  const int status = catalox::RunProgram(state, tail);
  host->Flush();
  const bool shown = host->LastScreenShown();
  host.reset();  // the terminal is given back before anything else is printed
  if (batch && !shown) PrintTranscript(state);
  return ExitStatus(status);
}

// catalox --check LIST: the report on standard output, a list that cannot be read on
// standard error. Needs neither a terminal nor KRB11.CNF; today is the system's date.
int RunCheck(const char* name) {
  const catalox::DateTime now = catalox::LocalNow();
  const catalox::CheckResult result = catalox::CheckList(name, catalox::DayNumberOf(now.year, now.month, now.day));
  std::fwrite(result.report.data(), 1, result.report.size(), stdout);
  std::fflush(stdout);
  std::fputs(result.error.c_str(), stderr);
  return result.status;
}

// catalox --fix LIST OUT: the report on standard output, an error on standard error.
int RunFix(const char* list, const char* out) {
  catalox::signals::InstallStopHandlers();
  const catalox::DateTime now = catalox::LocalNow();
  const catalox::FixResult result = catalox::FixList({list, out, catalox::DayNumberOf(now.year, now.month, now.day),
                                                      [] { return catalox::signals::StopSignal() != 0; }});
  std::fwrite(result.report.data(), 1, result.report.size(), stdout);
  std::fflush(stdout);
  std::fputs(result.error.c_str(), stderr);
  return ExitStatus(result.status);
}

int Run(const std::string& tail) {
  const bool batch = tail.find('/') != std::string::npos;
  const bool terminal = catalox::StandardStreamsAreTerminal();
  if (!batch && !terminal) {
    std::fputs(kNeedsTerminal, stderr);
    return 2;
  }
  if (!terminal) return RunHeadless(tail);
  auto host = catalox::TerminalHost::Open(batch ? catalox::TerminalMode::InPlace : catalox::TerminalMode::FullScreen);
  if (host) return RunOnTerminal(std::move(*host), tail, batch);
  if (batch) return RunHeadless(tail);
  std::fprintf(stderr,
               "catalox: %s; interactive mode needs a terminal that it can drive (batch mode "
               "does not, for example: catalox MASTER.LST /L/D/N/S)\n",
               host.Error().c_str());
  return 2;
}

constexpr const char* kMakeListUsage = "catalox: --make-list needs two names: catalox --make-list AREAS LIST\n";

// The master list made from the areas file; no terminal is needed or driven.
int MakeList(const char* areasFile, const char* listFile) {
  catalox::signals::InstallStopHandlers();
  catalox::MakeListRequest request{areasFile, listFile, catalox::StandardOutputIsTerminal(),
                                   [] { return catalox::signals::StopSignal() != 0; }};
  const int status = catalox::RunMakeList(request, std::cout, std::cerr);
  std::cout.flush();
  return ExitStatus(status);
}

int Main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--check") {
    if (argc == 3) return RunCheck(argv[2]);
    std::fputs("catalox: --check takes one list: catalox --check LIST\n", stderr);
    return 2;
  }
  if (argc >= 2 && std::string_view(argv[1]) == "--fix") {
    if (argc == 4) return RunFix(argv[2], argv[3]);
    std::fputs("catalox: --fix takes two names: catalox --fix LIST OUT\n", stderr);
    return 2;
  }
  if (argc >= 2 && std::string_view(argv[1]) == "--make-list") {
    if (argc != 4) {
      std::fputs(kMakeListUsage, stderr);
      return 2;
    }
    return MakeList(argv[2], argv[3]);
  }
  if (argc == 2) {
    const std::string_view option = argv[1];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option == "--version") {
      std::puts("catalox " CATALOX_VERSION);
      return 0;
    }
  }
  std::setlocale(LC_ALL, "");
  catalox::signals::InstallStopHandlers();
  return Run(catalox::CommandTailFromArguments(argc, argv));
}

}  // namespace

// The program runs inside Main; by the time an exception reaches here its stack has been
// unwound, so the terminal host has given the terminal back.
int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    catalox::WriteSysopLog(e.what());
  } catch (...) {
    catalox::WriteSysopLog("an unknown exception ended the program");
  }
  return 1;
}

#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace catalox::signals {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t suspendPending = 0;
volatile std::sig_atomic_t resumePending = 0;
volatile std::sig_atomic_t resizePending = 0;

void OnStop(int signal) {
  if (stopSignal == 0) stopSignal = signal;
}
void OnSuspend(int) { suspendPending = 1; }
void OnResume(int) { resumePending = 1; }
void OnResize(int) { resizePending = 1; }

// Without SA_RESTART, so that a wait for input or a sleep ends when a signal arrives.
void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

// A signal ignored when the program started (nohup, a job started with &, a shell without
// job control) stays ignored, as the shell meant.
void InstallUnlessIgnored(int signal, void (*handler)(int)) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  if (current.sa_handler != SIG_IGN) Install(signal, handler);
}

bool Take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void InstallStopHandlers() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) InstallUnlessIgnored(signal, OnStop);
}

void InstallTerminalHandlers() {
  InstallUnlessIgnored(SIGTSTP, OnSuspend);
  Install(SIGCONT, OnResume);
  Install(SIGWINCH, OnResize);
}

int StopSignal() { return stopSignal; }

bool TakeSuspend() { return Take(suspendPending); }
bool TakeResume() { return Take(resumePending); }
bool TakeResize() { return Take(resizePending); }

void SuspendProcess() {
  Install(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  Install(SIGTSTP, OnSuspend);
}

}  // namespace catalox::signals

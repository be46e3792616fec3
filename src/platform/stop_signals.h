// The signals that reach the program. A handler only records its signal; the hosts look at
// the records between two steps of the work (StopRequested, a suspend, a resize), so nothing
// but a flag is ever touched inside a handler.
//
// The records are the program's only process-wide state: a signal handler has no other way
// to reach the program.
#pragma once

namespace catalox::signals {

// Ctrl-C, SIGTERM, SIGHUP and SIGQUIT ask the program to end. A signal that was ignored when
// the program started (nohup) stays ignored.
void InstallStopHandlers();
// Ctrl-Z (SIGTSTP, unless ignored at the start), SIGCONT and SIGWINCH, for the terminal host.
void InstallTerminalHandlers();

// The first signal that asked the program to end; 0 when none did.
int StopSignal();

// Each returns true once for every time its signal arrived since the last call.
bool TakeSuspend();
bool TakeResume();
bool TakeResize();

// Stops the process as Ctrl-Z does by default; returns once it is continued.
void SuspendProcess();

}  // namespace catalox::signals

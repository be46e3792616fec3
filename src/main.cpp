#include "core/startup.h"
#include "core/command_tail.h"
#include "support/scripted_host.h"

// Temporary entry point until the terminal host exists.
int main(int argc, char** argv) {
  catalox::ScriptedHost host;
  catalox::ProgramState state(host);
  return catalox::RunProgram(state, catalox::CommandTailFromArguments(argc, argv));
}

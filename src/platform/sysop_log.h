// The sysop's log: standard error, one "catalox: ..." line per warning or error of a run.
#pragma once

#include <string>
#include <string_view>

namespace catalox {

// The line for a message: "catalox: ", the message with every control byte in caret form
// ("^[" for ESC), so that nothing in it can drive a terminal, and a line feed.
std::string SysopLogLine(std::string_view message);

// Writes the line for the message to standard error at once.
void WriteSysopLog(std::string_view message);

}  // namespace catalox

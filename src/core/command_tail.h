// The command tail: joined arguments, split at "/" for batch mode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace catalox {

// The program's arguments as the command tail: joined with single blanks, leading blanks
// removed, letters a to z turned into capitals.
std::string CommandTailFromArguments(int argc, const char* const argv[]);

// The pieces between delimiter characters, untrimmed: one more than the text has delimiters.
std::vector<std::string> SplitAtDelimiters(std::string_view text, std::string_view delimiters);

}  // namespace catalox

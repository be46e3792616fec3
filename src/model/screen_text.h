// The screen as plain text: 25 lines of UTF-8, trailing blanks trimmed. Tests compare
// screens through it, and batch mode without a terminal prints it.
#pragma once

#include <string>

#include "model/text_screen.h"

namespace catalox {

// One row (1-based) as UTF-8 with its trailing blanks removed.
std::string RenderRowText(const TextScreen& screen, int row);
// All 25 rows, each followed by a line feed.
std::string RenderScreenText(const TextScreen& screen);

}  // namespace catalox

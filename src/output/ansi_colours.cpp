/*
 * Turns colours into escape sequences and builds each line in two texts side by side, one with the
 * sequences and one without.
 */
#include "output/ansi_colours.h"

namespace catalox {

std::string_view AnsiSequence(AnsiColour colour) {
  switch (colour) {
    case AnsiColour::White: return "\x1b[1;37m";
    case AnsiColour::Red: return "\x1b[1;31m";
    case AnsiColour::Green: return "\x1b[1;32m";
    case AnsiColour::Yellow: return "\x1b[1;33m";
    case AnsiColour::Blue: return "\x1b[1;34m";
    case AnsiColour::Magenta: return "\x1b[1;35m";
    case AnsiColour::Cyan: return "\x1b[1;36m";
    case AnsiColour::Reset: return "\x1b[0m";
  }
  // Reached only by a value that is none of the enumerators.
  return "\x1b[0m";
}

ColourLine& ColourLine::Add(AnsiColour colour, std::string_view text) {
  // No reset follows the piece, so its colour lasts until a later sequence changes it.
  ansi_ += AnsiSequence(colour);
  return Add(text);
}

ColourLine& ColourLine::Add(std::string_view text) {
  plain_ += text;
  ansi_ += text;
  return *this;
}

}  // namespace catalox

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
  return "\x1b[0m";
}

ColourLine& ColourLine::Add(AnsiColour colour, std::string_view text) {
  pieces_.push_back({colour, std::string(text)});
  return *this;
}

ColourLine& ColourLine::Add(std::string_view text) {
  pieces_.push_back({std::nullopt, std::string(text)});
  return *this;
}

std::string ColourLine::Plain() const {
  std::string out;
  for (const Piece& piece : pieces_) out += piece.text;
  return out;
}

std::string ColourLine::Ansi() const {
  std::string out;
  for (const Piece& piece : pieces_) {
    if (piece.colour) out += AnsiSequence(*piece.colour);
    out += piece.text;
  }
  return out;
}

}  // namespace catalox

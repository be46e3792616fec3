// The ANSI colour sequences of the colour bulletins, and lines built of coloured pieces
// that can be written with or without their sequences.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalox {

enum class AnsiColour { White, Red, Green, Yellow, Blue, Magenta, Cyan, Reset };

// ESC "[1;37m" and the like: bold with a foreground colour, or ESC "[0m" for Reset.
std::string_view AnsiSequence(AnsiColour colour);

// A listing line as a row of pieces, each with the colour it starts (or none). Its plain
// form is the pieces' texts alone; its colour form puts each piece's sequence right before
// the piece's text.
class ColourLine {
 public:
  ColourLine& Add(AnsiColour colour, std::string_view text);
  ColourLine& Add(std::string_view text);  // a piece without a sequence of its own
  std::string Plain() const;
  std::string Ansi() const;

 private:
  struct Piece {
    std::optional<AnsiColour> colour;
    std::string text;
  };
  std::vector<Piece> pieces_;
};

}  // namespace catalox

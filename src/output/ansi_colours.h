// The ANSI colour sequences of the colour bulletins, and lines built of coloured pieces
// that can be written with or without their sequences.
#pragma once

#include <string>
#include <string_view>

namespace catalox {

enum class AnsiColour { White, Red, Green, Yellow, Blue, Magenta, Cyan, Reset };

// ESC "[1;37m" and the like: bold with a foreground colour, or ESC "[0m" for Reset.
std::string_view AnsiSequence(AnsiColour colour);

// A listing line built of pieces, each with the colour it starts (or none). Its plain form
// is the pieces' texts alone; its colour form puts each piece's sequence right before the
// piece's text. Both forms are built as the pieces are added.
class ColourLine {
 public:
  // Room for a listing line of 80 columns, with a sequence for each of its pieces.
  ColourLine() {
    plain_.reserve(96);
    ansi_.reserve(160);
  }
  ColourLine& Add(AnsiColour colour, std::string_view text);
  ColourLine& Add(std::string_view text);  // a piece without a sequence of its own
  std::string_view Plain() const { return plain_; }
  std::string_view Ansi() const { return ansi_; }

 private:
  std::string plain_;
  std::string ansi_;
};

}  // namespace catalox

// How the PC's attribute bytes and code-page-437 characters are shown on a terminal.
//
// Pure: the terminal host asks it what to draw, so the whole mapping is tested without a
// terminal. This is the one place that decides colour depth and the fallbacks for terminals
// without colours or without UTF-8.
#pragma once

#include <cstdint>

namespace catalox {

// What a terminal can show in colour, decided once from its description.
enum class ColourDepth {
  None,     // monochrome: attributes as a PC monochrome display shows them
  Eight,    // 8 colours: the high-intensity foregrounds through bold
  Sixteen,  // 16 or more colours: every PC colour exactly
};

ColourDepth ChooseColourDepth(bool hasColours, int colours, int pairs);

// Terminal colour numbers in the ANSI order (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white; 8-15 their bright forms).
struct ColourPair {
  int foreground;
  int background;
  bool operator==(const ColourPair&) const = default;
};

// The colour pairs of a depth are numbered 0 .. PairCount - 1. Pair 0 is light grey on black,
// the PC's normal attribute 7, which the host makes the terminal's default pair.
int PairCount(ColourDepth depth);
ColourPair PairColours(int pair, ColourDepth depth);

struct Rendition {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // the cell is shown as a blank
  bool operator==(const Rendition&) const = default;
};

// Attribute byte: bits 0-3 foreground (bit 3 high intensity), bits 4-6 background, bit 7 blink.
Rendition RenditionFor(std::uint8_t attribute, ColourDepth depth);

enum class GlyphKind {
  Unicode,      // ch is a Unicode character
  LineDrawing,  // ch is the VT100 line-drawing letter (the terminal's alternate set: 'q' is ─)
  Ascii,        // ch is a printable ASCII character
};

struct Glyph {
  GlyphKind kind;
  char32_t ch;
  bool operator==(const Glyph&) const = default;
};

// What to show for a code-page-437 code: under UTF-8 its Unicode glyph (code 0 a blank);
// otherwise a line-drawing character where one looks alike, else a plain ASCII stand-in.
// Never a control character.
Glyph GlyphFor(std::uint8_t code, bool utf8);

// The printable ASCII character that looks most like a code's glyph.
char AsciiStandIn(std::uint8_t code);

}  // namespace catalox

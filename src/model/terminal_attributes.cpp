#include "model/terminal_attributes.h"

#include <array>
#include <string_view>

#include "model/cp437.h"

namespace catalox {
namespace {

// The PC's colour order (black, blue, green, cyan, red, magenta, brown, grey) in ANSI numbers.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int Foreground(std::uint8_t attribute) { return attribute & 0x0F; }
int Background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
bool Blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// Foregrounds a pair table holds per background: all 16, or the 8 without intensity.
int PairWidth(ColourDepth depth) { return depth == ColourDepth::Sixteen ? 16 : 8; }

// Pairs are counted so that grey on black (foreground 7, background 0) is pair 0.
int PairNumber(int foreground, int background, ColourDepth depth) {
  return background * PairWidth(depth) + (foreground ^ 7);
}

int AnsiColour(int pcColour) { return kPcToAnsi[pcColour & 7] + (pcColour & 8); }

// A PC monochrome display: black on black is dark, a light background (or a black
// foreground on a background) is reverse video, blue on black is underlined, bit 3 is bold.
Rendition MonochromeRendition(std::uint8_t attribute) {
  Rendition r;
  const int fg = Foreground(attribute) & 7;
  const int bg = Background(attribute);
  if (fg == 0 && bg == 0) {
    r.invisible = true;
    return r;
  }
  r.reverse = bg == 7 || (bg != 0 && fg == 0);
  r.underline = fg == 1 && bg == 0;
  r.bold = (Foreground(attribute) & 8) != 0;
  r.blink = Blinks(attribute);
  return r;
}

constexpr std::string_view kLowStandIns = " oo*****#o#*****><|!PS_|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kLowStandIns.size() == 32 && kHighStandIns.size() == 128);

// VT100 line-drawing letters and the codes shown through them. Double lines have no
// line-drawing form of their own and take the single ones.
struct LineDrawing {
  char letter;
  std::string_view codes;
};
constexpr std::array<LineDrawing, 24> kLineDrawing = {{
    {'q', "\xC4\xCD"}, {'x', "\xB3\xBA"}, {'l', "\xDA\xC9\xD5\xD6"}, {'k', "\xBF\xBB\xB8\xB7"},
    {'m', "\xC0\xC8\xD4\xD3"}, {'j', "\xD9\xBC\xBE\xBD"}, {'t', "\xC3\xCC\xC6\xC7"},
    {'u', "\xB4\xB9\xB5\xB6"}, {'v', "\xC1\xCA\xCF\xD0"}, {'w', "\xC2\xCB\xD1\xD2"},
    {'n', "\xC5\xCE\xD7\xD8"}, {'a', "\xB0\xB1\xB2"}, {'0', "\xDB\xDC\xDD\xDE\xDF\xFE"},
    {'`', "\x04"}, {'f', "\xF8"}, {'g', "\xF1"}, {'~', "\x07\xF9\xFA"}, {',', "\x1B\x11"},
    {'+', "\x1A\x10"}, {'.', "\x19\x1F"}, {'-', "\x18\x1E"}, {'y', "\xF3"}, {'z', "\xF2"},
    {'{', "\xE3"},
}};

}  // namespace

ColourDepth ChooseColourDepth(bool hasColours, int colours, int pairs) {
  if (hasColours && colours >= 16 && pairs >= PairCount(ColourDepth::Sixteen))
    return ColourDepth::Sixteen;
  if (hasColours && colours >= 8 && pairs >= PairCount(ColourDepth::Eight))
    return ColourDepth::Eight;
  return ColourDepth::None;
}

int PairCount(ColourDepth depth) {
  if (depth == ColourDepth::None) return 1;
  return 8 * PairWidth(depth);
}

ColourPair PairColours(int pair, ColourDepth depth) {
  if (depth == ColourDepth::None) return {7, 0};
  const int width = PairWidth(depth);
  return {AnsiColour((pair % width) ^ 7), AnsiColour(pair / width)};
}

Rendition RenditionFor(std::uint8_t attribute, ColourDepth depth) {
  if (depth == ColourDepth::None) return MonochromeRendition(attribute);
  Rendition r;
  const int fg = Foreground(attribute);
  if (depth == ColourDepth::Sixteen) {
    r.pair = PairNumber(fg, Background(attribute), depth);
  } else {
    r.pair = PairNumber(fg & 7, Background(attribute), depth);
    r.bold = (fg & 8) != 0;
  }
  r.blink = Blinks(attribute);
  return r;
}

Glyph GlyphFor(std::uint8_t code, bool utf8) {
  if (utf8) return {GlyphKind::Unicode, Cp437ToUnicode(code)};
  if (code >= 32 && code < 127) return {GlyphKind::Ascii, code};
  for (const auto& entry : kLineDrawing)
    if (entry.codes.find(static_cast<char>(code)) != std::string_view::npos)
      return {GlyphKind::LineDrawing, static_cast<char32_t>(entry.letter)};
  return {GlyphKind::Ascii, static_cast<char32_t>(AsciiStandIn(code))};
}

char AsciiStandIn(std::uint8_t code) {
  if (code < 32) return kLowStandIns[code];
  if (code == 127) return '^';
  if (code < 128) return static_cast<char>(code);
  return kHighStandIns[code - 128];
}

}  // namespace catalox

/*
 * Pins how a PC text attribute and a character code turn into what a terminal can show. The number
 * of colours and pairs selects a ColourDepth, RenditionFor turns an attribute into a pair number
 * and flags for that depth, and PairColours leads from the pair back to its colours. GlyphFor
 * gives the character, either as Unicode or as a line-drawing letter or plain ASCII. The tables
 * fix chosen values, while the loops over attributes and codes check ranges and distinctness.
 */
#include "model/terminal_attributes.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace catalox {
namespace {

TEST(TerminalAttributes, ColourDepthFollowsColoursAndPairs) {
  struct Case {
    bool hasColours;
    int colours, pairs;
    ColourDepth expected;
  };
  // The cases lie around the limits: 16 colours with 256 pairs give Sixteen, but with 64 pairs
  // Eight, and 8 colours with 63 pairs, one too few for 8 x 8, give None. Without hasColours the
  // counts do not matter.
  for (const Case& c : {Case{true, 256, 65536, ColourDepth::Sixteen},
                        Case{true, 16, 256, ColourDepth::Sixteen},
                        Case{true, 16, 64, ColourDepth::Eight},
                        Case{true, 8, 64, ColourDepth::Eight},
                        Case{true, 8, 63, ColourDepth::None},
                        Case{false, 256, 65536, ColourDepth::None},
                        Case{true, 0, 0, ColourDepth::None}})
    EXPECT_EQ(ChooseColourDepth(c.hasColours, c.colours, c.pairs), c.expected)
        << c.colours << " colours, " << c.pairs << " pairs";
}

// One attribute with the result expected at a given depth. The colours are foreground first, then
// background.
struct ColourCase {
  int attribute;
  ColourPair colours;  // ANSI numbers
  bool bold;
  bool blink;
};

// ANSI: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white, 8-15 bright.
TEST(TerminalAttributes, SixteenColoursAreExact) {
  // The low four bits of an attribute are the foreground, bits 4 to 6 the background and bit 7
  // blink. The PC has blue in bit 0 and red in bit 2, ANSI the reverse, so 9 (binary 1001) becomes
  // 12 (1100). 79 is 0x4F: foreground 15 on PC background 4, which is ANSI 1.
  for (const ColourCase& c : {ColourCase{7, {7, 0}, false, false},
                              ColourCase{8, {8, 0}, false, false},     // dark grey
                              ColourCase{9, {12, 0}, false, false},    // light blue
                              ColourCase{14, {11, 0}, false, false},   // yellow
                              ColourCase{6, {3, 0}, false, false},     // brown
                              ColourCase{79, {15, 1}, false, false},   // white on red
                              ColourCase{112, {0, 7}, false, false},   // black on grey
                              ColourCase{116, {1, 7}, false, false},   // red on grey
                              ColourCase{0x1F, {15, 4}, false, false}, // white on blue
                              ColourCase{0x30, {0, 6}, false, false},  // black on cyan
                              ColourCase{0x8F, {15, 0}, false, true}}) {
    const Rendition r = RenditionFor(static_cast<std::uint8_t>(c.attribute), ColourDepth::Sixteen);
    // The pair is turned back into colours before the comparison, so these cases hold whatever
    // order the pairs are numbered in.
    EXPECT_EQ(PairColours(r.pair, ColourDepth::Sixteen), c.colours) << c.attribute;
    EXPECT_EQ(r.bold, c.bold) << c.attribute;
    EXPECT_EQ(r.blink, c.blink) << c.attribute;
  }
}

TEST(TerminalAttributes, EightColoursShowHighIntensityAsBold) {
  // With eight colours the intensity bit leaves the colour and becomes bold. 0xCE has bit 7 set
  // for blink, background 4 (ANSI 1) and foreground 14, which is 6 (ANSI 3) plus intensity.
  // Attribute 8 becomes bold black on black.
  for (const ColourCase& c : {ColourCase{7, {7, 0}, false, false},
                              ColourCase{15, {7, 0}, true, false},
                              ColourCase{8, {0, 0}, true, false},
                              ColourCase{14, {3, 0}, true, false},
                              ColourCase{116, {1, 7}, false, false},
                              ColourCase{0xCE, {3, 1}, true, true}}) {
    const Rendition r = RenditionFor(static_cast<std::uint8_t>(c.attribute), ColourDepth::Eight);
    EXPECT_EQ(PairColours(r.pair, ColourDepth::Eight), c.colours) << c.attribute;
    EXPECT_EQ(r.bold, c.bold) << c.attribute;
    EXPECT_EQ(r.blink, c.blink) << c.attribute;
  }
}

TEST(TerminalAttributes, EveryColourCombinationHasItsOwnPairWithinTheTable) {
  for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight}) {
    // At the lower depth foregrounds 8 to 15 share the pairs of 0 to 7, so counting them again
    // would prove nothing about distinct pairs.
    const int foregrounds = depth == ColourDepth::Sixteen ? 16 : 8;
    std::set<int> pairs;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        // Bit 7 stays clear, as the background stops at 7; blink is no part of the pair.
        const int pair = RenditionFor(static_cast<std::uint8_t>(bg << 4 | fg), depth).pair;
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, PairCount(depth));
        pairs.insert(pair);
      }
    }
    // As many distinct numbers as PairCount, all within its range, leave no gap and no sharing: 16
    // x 8 = 128 pairs at one depth, 8 x 8 = 64 at the other.
    EXPECT_EQ(static_cast<int>(pairs.size()), PairCount(depth));
    // Pair 0, the one the terminal is told is its default, is the PC's grey on black.
    EXPECT_EQ(RenditionFor(7, depth).pair, 0);
    EXPECT_EQ(PairColours(0, depth), (ColourPair{7, 0}));
  }
}

TEST(TerminalAttributes, MonochromeShowsAttributesAsAPcMonochromeDisplay) {
  struct Case {
    int attribute;
    Rendition expected;
  };
  // Names the flags by position and fixes the pair at 0. Renditions are compared whole, so a
  // colour pair chosen at this depth would fail too.
  const auto R = [](bool bold, bool blink, bool reverse, bool underline, bool invisible) {
    return Rendition{0, bold, blink, reverse, underline, invisible};
  };
  // Black on black is invisible, even for 8, whose intensity bit then gives no bold. 0x10 and 112
  // put black on another background and are reversed, as is 116, red on grey. 0x47, grey on red,
  // stays normal, so a coloured background alone does not reverse. Foreground 1 on black is
  // underlined.
  for (const Case& c : {Case{7, R(false, false, false, false, false)},
                        Case{15, R(true, false, false, false, false)},
                        Case{0, R(false, false, false, false, true)},
                        Case{8, R(false, false, false, false, true)},   // window shadow
                        Case{112, R(false, false, true, false, false)},
                        Case{120, R(true, false, true, false, false)},
                        Case{116, R(false, false, true, false, false)},
                        Case{1, R(false, false, false, true, false)},
                        Case{9, R(true, false, false, true, false)},
                        Case{0x87, R(false, true, false, false, false)},
                        Case{0xF0, R(false, true, true, false, false)},
                        Case{0x10, R(false, false, true, false, false)},
                        Case{0x47, R(false, false, false, false, false)}})
    EXPECT_EQ(RenditionFor(static_cast<std::uint8_t>(c.attribute), ColourDepth::None), c.expected)
        << c.attribute;
}

TEST(TerminalAttributes, EveryCodeHasAGlyphAndNoneIsAControlCharacter) {
  // The characters by which terminfo names the glyphs of the alternate character set. A
  // LineDrawing glyph carries such a letter, not the picture itself.
  constexpr std::string_view kLineDrawingLetters = "`afgjklmnopqrstuvwxyz{|}~+,-.0";
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const Glyph wide = GlyphFor(c, true);
    EXPECT_EQ(wide.kind, GlyphKind::Unicode) << code;
    EXPECT_GE(wide.ch, 0x20u) << code;
    // Rules out DEL and the control characters 0x80 to 0x9F, which the lower limit above lets
    // through.
    EXPECT_FALSE(wide.ch >= 0x7F && wide.ch < 0xA0) << code;

    const Glyph narrow = GlyphFor(c, false);
    if (narrow.kind == GlyphKind::LineDrawing) {
      EXPECT_NE(kLineDrawingLetters.find(static_cast<char>(narrow.ch)), std::string_view::npos)
          << code;
    } else {
      EXPECT_EQ(narrow.kind, GlyphKind::Ascii) << code;
      EXPECT_TRUE(narrow.ch >= 0x20 && narrow.ch < 0x7F) << code;
    }
    // Checked for each code, also where the narrow glyph is a line-drawing letter, so a plain
    // character is there for a terminal that cannot draw lines.
    const char standIn = AsciiStandIn(c);
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << code;
  }
}

TEST(TerminalAttributes, GlyphsOfTheCharactersTheScreensUse) {
  struct Case {
    int code;
    Glyph utf8, other;
  };
  // Short makers for the three glyph kinds, so that each row below shows a code, its Unicode glyph
  // and its narrow glyph.
  const auto U = [](char32_t c) { return Glyph{GlyphKind::Unicode, c}; };
  const auto L = [](char c) { return Glyph{GlyphKind::LineDrawing, static_cast<char32_t>(c)}; };
  const auto A = [](char c) { return Glyph{GlyphKind::Ascii, static_cast<char32_t>(c)}; };
  for (const Case& c : {Case{0, U(U' '), A(' ')},
                        Case{'A', U(U'A'), A('A')},
                        Case{27, U(U'\u2190'), L(',')},     // ← (an ESC byte in a list)
                        Case{177, U(U'\u2592'), L('a')},    // ▒ backdrop
                        Case{196, U(U'\u2500'), L('q')},    // ─
                        Case{205, U(U'\u2550'), L('q')},    // ═
                        Case{186, U(U'\u2551'), L('x')},    // ║
                        Case{201, U(U'\u2554'), L('l')},    // ╔
                        Case{188, U(U'\u255D'), L('j')},    // ╝
                        Case{219, U(U'\u2588'), L('0')},    // █
                        Case{24, U(U'\u2191'), L('-')},     // ↑
                        Case{25, U(U'\u2193'), L('.')},     // ↓
                        Case{130, U(U'\u00E9'), A('e')},    // é
                        Case{1, U(U'\u263A'), A('o')}})     // ☺
  {
    EXPECT_EQ(GlyphFor(static_cast<std::uint8_t>(c.code), true), c.utf8) << c.code;
    EXPECT_EQ(GlyphFor(static_cast<std::uint8_t>(c.code), false), c.other) << c.code;
  }
}

}  // namespace
}  // namespace catalox

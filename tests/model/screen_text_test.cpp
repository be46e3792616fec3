/*
 * Checks the code page 437 table in both directions, the UTF-8 encoder on its own, and the text
 * rendering of a screen. The first tests need no screen; the last prints bytes into a TextScreen
 * and reads them back by row and as a whole, so table, encoder and trimming meet there.
 */
#include "model/screen_text.h"

#include <gtest/gtest.h>

#include <set>

#include "model/cp437.h"

namespace catalox {
namespace {

TEST(Cp437, EveryCodeRoundTripsThroughItsGlyph) {
  std::set<char32_t> glyphs;
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    glyphs.insert(glyph);
    // Codes 0 and 32 share the blank glyph, so the way back can name just one of them and gives
    // 32.
    const int back = code == 0 ? 32 : code;  // code 0 shows as a blank
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<std::uint8_t>(back)) << code;
  }
  EXPECT_EQ(glyphs.size(), 255u);  // distinct glyphs for all but code 0
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // no euro sign in code page 437
}

TEST(Cp437, TheGlyphsAreThePcOnes) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, " "},  {1, "☺"},  {24, "↑"},  {25, "↓"},  {65, "A"},  {127, "⌂"}, {128, "Ç"},
      {176, "░"}, {177, "▒"}, {179, "│"}, {186, "║"}, {196, "─"}, {201, "╔"}, {205, "═"},
      {219, "█"}, {225, "ß"}, {227, "π"}, {254, "■"}, {255, "\u00A0"},
  };
  for (const auto& [code, text] : cases)
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(code))), text) << code;
}

TEST(Cp437, Utf8EncodesEveryLength) {
  std::string out;
  // One character for each UTF-8 length, so 1 + 2 + 3 + 4 bytes make the ten expected.
  for (char32_t ch : {U'A', U'\u00E9', U'\u2550', U'\U0001F600'}) AppendUtf8(out, ch);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x90\xF0\x9F\x98\x80");
}

TEST(ScreenText, RowsAreUtf8WithTrailingBlanksTrimmed) {
  TextScreen s;
  EXPECT_EQ(RenderScreenText(s), std::string(25, '\n'));
  PrintAt(s, "  A  B  ", 1, 1, 7);
  PrintAt(s, std::string("\xC9\xCD\xBB", 3), 2, 78, 7);  // a frame corner at the right edge
  // The explicit length keeps both zero bytes; a plain literal would end at the first.
  PrintAt(s, std::string("x\0\0", 3), 3, 1, 7);         // code 0 counts as a blank
  PrintAt(s, "end", 25, 78, 7);
  EXPECT_EQ(RenderRowText(s, 1), "  A  B");
  EXPECT_EQ(RenderRowText(s, 2), std::string(77, ' ') + "╔═╗");
  EXPECT_EQ(RenderRowText(s, 3), "x");
  EXPECT_EQ(RenderRowText(s, 25), std::string(77, ' ') + "end");
  const std::string all = RenderScreenText(s);
  EXPECT_EQ(all.substr(0, 7), "  A  B\n");
  EXPECT_EQ(all.substr(all.size() - 4), "end\n");
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 25);
}

}  // namespace
}  // namespace catalox

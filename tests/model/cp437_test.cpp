#include "model/cp437.h"

#include <gtest/gtest.h>

namespace catalox::testing {
namespace {

TEST(Utf8TextTest, OnlyWellFormedUtf8BeyondAsciiOrWithAByteOrderMarkCountsAsUtf8) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"plain ASCII", false},
      {"", false},
      {"caf\xC3\xA9", true},                // é
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D", true},
      {"\xF0\x9F\x98\x80", true},            // a character beyond 16 bits
      {"\xEF\xBB\xBFplain", true},           // byte-order mark
      {"caf\x82 in CP437", false},           // a lone continuation byte
      {"\xC3", false},                       // a sequence cut short
      {"\xC0\xAF", false},                   // an over-long form of "/"
      {"\xED\xA0\x80", false},               // a surrogate
      {"\xC9\xCD\xCD\xBB", false},           // CP437 box drawing
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(IsUtf8Text(bytes), utf8) << bytes;
}

TEST(Utf8TextTest, ConvertsToCp437WithAStandInForWhatItLacks) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"caf\xC3\xA9 \xC3\xBC\xC3\xA4", "caf\x82 \x81\x84"},                 // é ü ä
      {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "\xC9\xCD\xBB"},           // ╔═╗
      {"\xC2\xBD \xCF\x80 \xC2\xB0", "\xAB \xE3 \xF8"},                   // ½ π °
      {"\xE2\x80\x9Cyes\xE2\x80\x9D \xE2\x80\x98no\xE2\x80\x99", "\"yes\" 'no'"},
      {"a\xE2\x80\x93" "b\xE2\x80\x94" "c\xE2\x80\xA6", "a-b-c..."},
      {"\xE2\x80\xA2 item\xC2\xA0two", "* item two"},
      {"\xEF\xBB\xBFstart", "start"},
      {"\xC5\x91 \xE2\x9C\x93 \xF0\x9F\x98\x80", "? ? ?"},                  // ő ✓ 😀
      {"\xE2\x98\xBA \xE2\x99\xA5", "? ?"},  // ☺ ♥ are CP437 glyphs only as control codes
      {"tab\there", "tab\there"},           // ASCII stays as it is
      {"bad \xC3( byte", "bad ?( byte"},
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Utf8ToCp437(utf8), cp437) << utf8;
}

TEST(Utf8TextTest, EveryCp437GlyphAboveTheControlCodesComesBackFromItsUtf8) {
  std::string all;
  for (int code = 32; code < 256; ++code)
    if (code != 127) all += static_cast<char>(code);
  std::string expected = all;
  expected[0xFF - 33] = ' ';  // the no-break space becomes a blank
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), expected);
}

}  // namespace
}  // namespace catalox::testing

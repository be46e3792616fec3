// Code page 437 as escaped HTML text and JSON strings, grouped digits.
#include "catalogue/catalogue_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>


namespace catalox {
namespace {

TEST(CatalogueText, HtmlTextEscapesMarkupAndShowsControlBytesAsTheirGlyphs) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<script>alert(\"x\")</script>", "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"},
      {"Tom & Jerry's", "Tom &amp; Jerry&#39;s"},
      {"&amp;", "&amp;amp;"},
      {"\x1b[31mred\x07", "\u2190[31mred\u2022"},
      {"a\tb\x7f\x01", "a\u25CBb\u2302\u263A"},
      {"caf\x82 \xC9\xCD\xBB \xB0\xB1\xB2 \xE1", "caf\u00E9 \u2554\u2550\u2557 \u2591\u2592\u2593 \u00DF"},
      {"plain text 123", "plain text 123"},
  };
  for (const auto& [cp437, html] : cases) {
    std::string out = "x";
    AppendHtmlText(out, cp437);
    EXPECT_EQ(out, "x" + html) << cp437;
  }
}

// Plain texts are copied; every byte the copy would get wrong goes to the library.
TEST(CatalogueText, JsonStringsAreThoseOfTheLibrary) {
  std::vector<std::string> texts = {"", "TELIX351.ZIP", "say \"hi\"", "back\\slash", "tab\there",
                                    "caf\x82", "<script>&'", "\x1b[31m", std::string(1, '\0')};
  for (int c = 1; c < 256; ++c) texts.push_back("a" + std::string(1, static_cast<char>(c)) + "b");
  for (const std::string& text : texts) {
    std::string fast, library;
    AppendJsonString(fast, text);
    AppendJsonStringByLibrary(library, text);
    EXPECT_EQ(fast, library) << text;
  }
  std::string out;
  AppendJsonString(out, "say \"caf\x82\"\n");
  EXPECT_EQ(out, "\"say \\\"caf\u00E9\\\"\u25D9\"");
}

// Runs of plain text are found in blocks of sixteen bytes: a byte to escape is found at every
// place of a block, and in the few bytes after the last whole block.
TEST(CatalogueText, ABytesFormIsTheSameAtEveryPlaceInALongText) {
  // Control bytes, " & ' < > \\, DEL and bytes above 127.
  for (const int c : {0x01, 0x1F, 0x22, 0x26, 0x27, 0x3C, 0x3E, 0x5C, 0x7F, 0x80, 0x82, 0xFF}) {
    std::string alone;
    AppendHtmlText(alone, std::string(1, static_cast<char>(c)));
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'x');
        text[at] = static_cast<char>(c);
        std::string html, json, library;
        AppendHtmlText(html, text);
        EXPECT_EQ(html, std::string(at, 'x') + alone + std::string(length - at - 1, 'x')) << c << " at " << at;
        AppendJsonString(json, text);
        AppendJsonStringByLibrary(library, text);
        EXPECT_EQ(json, library) << c << " at " << at << " of " << length;
      }
    }
  }
}

TEST(CatalogueText, GroupedDigits) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0"},           {999, "999"},         {1000, "1,000"},
      {1234567, "1,234,567"}, {52814399, "52,814,399"}, {-1234, "-1,234"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
      {7, "7"},           {42, "42"},           {100, "100"},
      {12345, "12,345"},  {100000, "100,000"},  {1000001, "1,000,001"},
      {-999, "-999"},     {-1000000, "-1,000,000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(GroupedDigits(value), text) << value;
}

}  // namespace
}  // namespace catalox

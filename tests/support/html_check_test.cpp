// The strict HTML reader of the catalogue tests finds each kind of fault it looks for.
#include "support/html_check.h"

#include <gtest/gtest.h>

namespace catalox::testing {
namespace {

// The body goes between tags that are balanced already, so a fault comes from the body alone. The
// meta and style elements take every page through the void-element and style branches too.
std::string Page(const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>p{}</style></head><body>" + body +
         "</body></html>\n";
}

TEST(HtmlCheck, AcceptsBalancedElementsAndGivesTheirTextsAndTableRows) {
  // The script holds a bare < and a "<p>" on purpose: script content is skipped up to its end tag
  // and not read as text or elements. The last table cell has UTF-8 sequences of two, three and
  // four bytes.
  const std::string page = Page("<p class=\"a\">x &amp; <b>y</b><br>&lt;z&gt; &quot;&#39;</p>"
                                "<table><tr><th>h</th></tr><tr><td>1</td><td><b>2</b></td></tr>"
                                "<tr><td>caf\xc3\xa9 \xe2\x94\x80\xf0\x9f\x98\x80</td></tr></table>"
                                "<input type=\"search\" id=\"q\"><script>if (a < b) f(\"<p>\");</script>");
  const HtmlCheck check = CheckHtml(page);
  EXPECT_EQ(check.error, "");
  // A closed element's text is added to its parent's, so the "y" of the b lands inside the p's
  // text, while the void br adds nothing.
  EXPECT_EQ(check.textsByClass.at("a"), std::vector<std::string>{"x & y<z> \"'"});
  // Texts are listed in the order in which their elements close, wherever they stand: first the b
  // in the paragraph, then the one in the table cell.
  EXPECT_EQ(check.textsByElement.at("b"), (std::vector<std::string>{"y", "2"}));
  // The heading row gives no entry, since only td cells are gathered and a row without them is
  // left out.
  EXPECT_EQ(check.rows, (std::vector<std::vector<std::string>>{
                            {"1", "2"}, {"caf\xc3\xa9 \xe2\x94\x80\xf0\x9f\x98\x80"}}));

  // With rows alone, text is kept only while a tr is open, which is still enough to give the same
  // cells.
  const HtmlCheck rowsOnly = CheckHtml(page, HtmlTexts::RowsOnly);
  EXPECT_EQ(rowsOnly.error, "");
  EXPECT_TRUE(rowsOnly.textsByElement.empty() && rowsOnly.textsByClass.empty());
  EXPECT_EQ(rowsOnly.rows, check.rows);
}

TEST(HtmlCheck, RejectsEachFault) {
  // Each document should hold a single fault, since the loop below asks only for some error and
  // does not compare its message. In the unclosed element case, for example, </p> arrives while
  // the b is still the innermost open element.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"raw <", Page("<p>a < b</p>")},
      {"raw >", Page("<p>a > b</p>")},
      {"raw quote", Page("<p>it's</p>")},
      {"unknown reference", Page("<p>&nbsp;</p>")},
      {"bare ampersand", Page("<p>a & b</p>")},
      {"control byte", Page("<p>\x1b[31m</p>")},
      {"unclosed element", Page("<p><b>x</p>")},
      {"stray end tag", Page("<p>x</p></div>")},
      {"unquoted attribute", Page("<p class=a>x</p>")},
      {"script in text", Page("<p><script>x</script</p>")},
      {"end tag inside a script", Page("<script>s = \"</p>\";</script>")},
      {"comment inside a script", Page("<script><!-- x</script>")},
      {"script inside a script", Page("<script>s = \"<script>\";</script>")},
      {"unclosed script", Page("<script>x")},
      {"invalid UTF-8", Page("<p>caf\x82</p>")},
      {"UTF-8 cut short", Page("<p>a run of plain text \xe2\x94</p>")},
      {"UTF-8 cut short at the end", Page("<p></p>") + "\xe2"},
      {"no doctype", "<html></html>"},
  };
  for (const auto& [name, doc] : cases) {
    EXPECT_NE(CheckHtml(doc).error, "") << name;
    // Leaving texts out must not loosen the check: text that is not kept is still decoded into a
    // scratch string, so a bad character outside a table row is found as well.
    EXPECT_NE(CheckHtml(doc, HtmlTexts::RowsOnly).error, "") << name;
  }
}

}  // namespace
}  // namespace catalox::testing

// The page: well formed, every file of the list in it, every text from the list or the
// configuration escaped, code page 437 shown right.
#include "catalogue/html_catalogue.h"

#include <gtest/gtest.h>

#include "catalogue_rig.h"
#include "listing/line_class.h"
#include "model/cp437.h"
#include "model/text_layout.h"
#include "catalogue/content_hash.h"
#include "support/html_check.h"

namespace catalox::testing {
namespace {

// Adds nothing to CatalogueTest, whose settings and helpers these tests share. Settings are
// changed before ReadList, and ReadList runs before Make, which renders the list last read.
class HtmlCatalogueTest : public CatalogueTest {};

TEST_F(HtmlCatalogueTest, IsWellFormedAndListsEveryFileThenTheRecentUploadsNewestFirst) {
  std::vector<std::string> lines = SmallBoard();
  // The new lines go in before SmallBoard's last line, which makes Games and Empty subjects 2 and
  // 3. ZED.ZIP shares the date of NEW.ZIP, 12/20/26, so that the order by name is tried too.
  lines.insert(lines.end() - 1, {"Games", FileLine("ZED.ZIP", "7", "12/20/26", "Same day as NEW.ZIP"),
                                 FileLine("TOP.ZIP", "9", "12/21/26", "Newest"), "", "Empty", ""});
  ReadList(lines);
  const std::string page = Make(CatalogueKind::Html);
  const HtmlCheck check = CheckHtml(page);
  ASSERT_EQ(check.error, "") << page;
  std::vector<std::string> expected;
  // The expected names come from the list itself: columns 1 to 12 of each line that the reader's
  // own classifier takes as a file, without the padding and in UTF-8. An older file added to
  // SmallBoard is thus expected here without a change.
  for (const std::string& line : lines)
    if (IsFileLine(ClassifyLine(line))) expected.push_back(Cp437ToUtf8(TrimBlanks(Columns(line, 1, 12))));
  expected.insert(expected.end(), {"TOP.ZIP", "NEW.ZIP", "ZED.ZIP"});  // by date, then by name
  // The file rows, of four cells: name, size, date, description.
  std::vector<std::string> names;
  for (const std::vector<std::string>& row : check.rows) {
    if (row.size() != 4) continue;
    // A recent file's cell in its subject reads "TOP.ZIP NEW", the mark's text included; dropping
    // the last four characters leaves "TOP.ZIP". The rows of the recent uploads carry no mark and
    // pass unchanged.
    names.push_back(row[0].ends_with(" NEW") ? row[0].substr(0, row[0].size() - 4) : row[0]);
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(check.textsByElement.at("mark").size(), 3u) << "the recent files in their subjects";
  // The index: number, subject, files on line, bytes, files off line.
  std::vector<std::vector<std::string>> index;
  for (const std::vector<std::string>& row : check.rows)
    if (row.size() == 5) index.push_back(row);
  // NEW.ZIP's 1,234,567 bytes and 100 of the other file on line make 1,234,667, and Games has 7 +
  // 9 = 16. The off-line file adds to its own count but not to the bytes.
  EXPECT_EQ(index, (std::vector<std::vector<std::string>>{{"1", "Utilities", "2", "1,234,667", "1"},
                                                          {"2", "Games", "2", "16", "0"},
                                                          {"3", "Empty", "", "", ""}}))
      << "figures where the subject bulletins show them: a subject of no files has none";
  // The parsed rows hold text alone, so the classes, the ids and the link from the index to its
  // section are looked for in the raw page. So is the form of an empty subject, a paragraph in
  // place of a table.
  for (const char* part : {
           "<a href=\"#subject-3\">Empty</a>",
           "<section class=\"subject\" id=\"subject-3\">\n<h2>3. Empty</h2>\n<p>No files.</p>",
           "<tr class=\"new\"><td>NEW.ZIP <mark>NEW</mark></td><td>1,234,567</td><td>2026-12-20</td>"
           "<td>A recent utility its second line</td></tr>",
           "<tr class=\"off\"><td>GONE.ZIP</td><td>OFFLINE</td><td>1990-01-15</td><td>Kept off line</td></tr>",
       })
    EXPECT_NE(page.find(part), std::string::npos) << part;
}

// A subject that no blank line closes shows no figures, as in the subject bulletins.
TEST_F(HtmlCatalogueTest, ASubjectNoBlankLineClosesShowsNoFigures) {
  // Closed follows A.ZIP at once, which leaves Open without its blank line; the last, empty line
  // closes the second subject alone.
  ReadList({"Open", FileLine("A.ZIP", "5", "01/15/90", "First"), "Closed", FileLine("C.ZIP", "7", "01/15/90", "Third"),
            ""});
  const std::string page = Make(CatalogueKind::Html);
  const HtmlCheck check = CheckHtml(page);
  ASSERT_EQ(check.error, "") << page;
  std::vector<std::vector<std::string>> index;
  for (const std::vector<std::string>& row : check.rows)
    if (row.size() == 5) index.push_back(row);
  EXPECT_EQ(index, (std::vector<std::vector<std::string>>{{"1", "Open", "", "", ""}, {"2", "Closed", "1", "7", "0"}}));
  const std::size_t open = page.find("<section class=\"subject\" id=\"subject-1\">");
  const std::size_t closed = page.find("<section class=\"subject\" id=\"subject-2\">");
  // The order must hold before the substr below, since closed - open is an unsigned length that
  // would wrap. A missing first section gives npos, which is less than no position, and stops the
  // test here too.
  ASSERT_LT(open, closed);
  EXPECT_EQ(page.substr(open, closed - open).find("subject-totals"), std::string::npos);
  EXPECT_NE(page.find("<p class=\"subject-totals\">1 file on line, 7 bytes; 0 files off line</p>", closed),
            std::string::npos);
}

// Texts of the list and of the configuration as the page must hold them.
TEST_F(HtmlCatalogueTest, TextsFromTheListAndTheConfigurationNeverBecomeMarkup) {
  // The blanks around this heading are expected to be gone from both the title and the h1.
  settings.headerLine1 = "  <Board> & \"Co\"  ";
  settings.headerLine2 = "it's \x1b[5m\xFA";
  // The control bytes are code page 437 glyphs here: 0x1B must come out as a left arrow and 0x07
  // as a bullet, while 0x82 becomes an accented e.
  const std::string description = "<script>alert(\"x\")</script> & 'q' \x1b[31m\x07 caf\x82 \xC9\xCD\xBB";
  // Month 13 makes no date, so the page must show "13/99/90" as written, whereas 01/15/90 turns
  // into 1990-01-15.
  ReadList({"Tom & \"Jerry\" <b>", FileLine("<I>&'.ZIP", "5", "01/15/90", description),
            FileLine("CAF\x90.ZIP", "6", "13/99/90", "\xB0\xB1\xB2"), ""});
  const std::string page = Make(CatalogueKind::Html);
  EXPECT_EQ(CheckHtml(page).error, "");
  for (const char* part : {
           "<title>&lt;Board&gt; &amp; &quot;Co&quot; - File Catalogue</title>",
           "<h1>&lt;Board&gt; &amp; &quot;Co&quot;</h1>",
           "<p>it&#39;s \u2190[5m\u00B7</p>",
           "<h2>1. Tom &amp; &quot;Jerry&quot; &lt;b&gt;</h2>",
           "<a href=\"#subject-1\">Tom &amp; &quot;Jerry&quot; &lt;b&gt;</a>",
           "<tr><td>&lt;I&gt;&amp;&#39;.ZIP</td><td>5</td><td>1990-01-15</td>"
           "<td>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;q&#39; "
           "\u2190[31m\u2022 caf\u00E9 \u2554\u2550\u2557</td></tr>",
           "<tr><td>CAF\u00C9.ZIP</td><td>6</td><td>13/99/90</td><td>\u2591\u2592\u2593</td></tr>",
       })
    EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
  EXPECT_GT(page.find("<script"), page.find("</footer>")) << "the page's own script alone";
  EXPECT_EQ(page.find("<script", page.find("<script") + 1), std::string::npos);
  // The cast matters where char is signed: the bytes of a UTF-8 sequence are above 127 and would
  // compare as negative, hence below 32.
  for (const char c : page)
    EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\n') << static_cast<int>(c);
}

TEST_F(HtmlCatalogueTest, ADescriptionsContinuationLinesAreJoinedToItAsOneText) {
  ReadList(DescriptionBoard());
  const HtmlCheck check = CheckHtml(Make(CatalogueKind::Html));
  ASSERT_EQ(check.error, "");
  std::vector<std::string> descriptions;
  // Rows of four cells also make up the recent uploads, so the comparison holds only while no file
  // of DescriptionBoard is recent; a recent one would give its description twice.
  for (const std::vector<std::string>& row : check.rows)
    if (row.size() == 4) descriptions.push_back(row[3]);
  std::vector<std::string> expected;
  for (const DescriptionCase& c : DescriptionCases()) expected.push_back(c.description);
  EXPECT_EQ(descriptions, expected);
}

// The search field stays hidden for a browser without scripts; the page's policy lets the
// browser run the page's own style sheet and script, by their digests, and nothing else.
TEST_F(HtmlCatalogueTest, ThePageRunsOnlyItsOwnScriptWhichShowsTheSearchField) {
  ReadList(SmallBoard());
  const std::string page = Make(CatalogueKind::Html);
  EXPECT_NE(page.find("<div class=\"find\" id=\"find\" hidden=\"\"><label for=\"q\">Find files</label>"
                      "<input type=\"search\" id=\"q\""),
            std::string::npos);
  // Returns the text between an opening string and the next closing one, both left out. The
  // opening string must occur once, or the digests below could be taken from the wrong element.
  const auto inside = [&](const std::string& open, const std::string& close) {
    const std::size_t start = page.find(open);
    EXPECT_NE(start, std::string::npos) << open;
    EXPECT_EQ(page.find(open, start + 1), std::string::npos) << "one " << open;
    const std::size_t end = page.find(close, start);
    return page.substr(start + open.size(), end - start - open.size());
  };
  // A browser hashes the exact text between the tags, line breaks included, so the digests are
  // taken from the finished page and not from the sources of the script and the style sheet.
  const std::string script = inside("<script>", "</script>");
  const std::string style = inside("<style>", "</style>");
  EXPECT_NE(script.find("find.hidden = false"), std::string::npos);
  // The policy stands in an attribute, where its quotes are written &#39;. The Base64 digests need
  // no escaping, as +, / and = are plain characters there.
  EXPECT_EQ(inside("<meta http-equiv=\"Content-Security-Policy\" content=\"", "\">"),
            "default-src &#39;none&#39;; style-src &#39;sha256-" + Sha256Base64(style) +
                "&#39;; script-src &#39;sha256-" + Sha256Base64(script) +
                "&#39;; base-uri &#39;none&#39;; form-action &#39;none&#39;");
  EXPECT_EQ(page.find(" style=\""), std::string::npos) << "no style attribute: the policy would refuse it";
  EXPECT_NE(page.find("<p>Compiled <time datetime=\"2026-12-22T10:00:00+00:00\">2026-12-22 10:00</time></p>"),
            std::string::npos);
}

}  // namespace
}  // namespace catalox::testing

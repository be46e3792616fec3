// The document: parsed back, its totals are the reading pass's, its files those of the
// list, its strings the list's texts in UTF-8.
#include "catalogue/json_catalogue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "catalogue_rig.h"
#include "model/text_layout.h"
#include "output/upload_bulletins.h"

namespace catalox::testing {
namespace {

using Json = nlohmann::json;

class JsonCatalogueTest : public CatalogueTest {
 protected:
  // Makes the document from the list last read, so ReadList comes first. With exceptions turned
  // off, a text that does not parse gives a discarded value after the failed check instead of a
  // throw. The raw text is kept because parsing loses the order of the members.
  Json Document() {
    text = Make(CatalogueKind::Json);
    EXPECT_TRUE(Json::accept(text)) << text;
    return Json::parse(text, nullptr, false);
  }
  std::string text;  // of the document last made
};

TEST_F(JsonCatalogueTest, TotalsAndFilesAgreeWithTheReadingPass) {
  std::vector<std::string> lines = SmallBoard();
  // Games becomes the second subject, with BAD.ZIP as its third file; the indexes used further
  // down, such as subjects[1] and files[2], rest on this order.
  lines.insert(lines.end() - 1, {"Games", FileLine("ZED.ZIP", "7", "12/20/26", "Same day"),
                                 FileLine("TOP.ZIP", "9", "12/21/26", "Newest"),
                                 FileLine("BAD.ZIP", "9", "99/99/99", "No date"), ""});
  ReadList(lines);
  const Json doc = Document();
  const ListTotals& t = tables.totals;
  const Json& totals = doc["totals"];
  EXPECT_EQ(totals["subjects"], t.subjectCount);
  EXPECT_EQ(totals["files"], t.fileCount);
  EXPECT_EQ(totals["onlineFiles"], t.onlineCount);
  EXPECT_EQ(totals["offlineFiles"], t.offlineCount);
  EXPECT_EQ(totals["bytes"], t.totalBytes);
  EXPECT_EQ(totals["databaseBytes"], t.databaseBytes);
  EXPECT_EQ(totals["recentUploads"], t.uploadCount);
  EXPECT_EQ(doc["headings"], Json::array({"The Test Board", "Second heading"}));
  EXPECT_EQ(doc["format"], "catalox-catalogue");
  EXPECT_EQ(doc["version"], 1);
  // The parsed object holds its members sorted by key, so their order in the document can be
  // checked in the raw text alone.
  EXPECT_TRUE(text.starts_with("{\n  \"format\": \"catalox-catalogue\",\n  \"version\": 1,\n"))
      << "a reader can tell the document by its first bytes";
  EXPECT_EQ(doc["compiled"], "2026-12-22T10:00:00+00:00");
  EXPECT_EQ(doc["recentDays"], 30);

  // The figures are added up again from the single files, then compared with each subject's own
  // and with the totals of the list. An error in either place shows as a difference.
  std::int64_t files = 0, online = 0, offline = 0, bytes = 0;
  std::vector<std::string> recentInSubjects;
  ASSERT_EQ(doc["subjects"].size(), static_cast<std::size_t>(t.subjectCount));
  for (const Json& subject : doc["subjects"]) {
    std::int64_t subjectBytes = 0, subjectOnline = 0;
    for (const Json& file : subject["files"]) {
      ++files;
      if (file["offline"]) {
        ++offline;
        EXPECT_TRUE(file["size"].is_null());
        // A file off line has null for its size, which get could not turn into a number, so the
        // loop leaves it before the bytes are added.
        continue;
      }
      ++online;
      ++subjectOnline;
      subjectBytes += file["size"].get<std::int64_t>();
      if (file["recent"]) recentInSubjects.push_back(file["name"]);
    }
    EXPECT_EQ(subject["onlineFiles"], subjectOnline) << subject["name"];
    EXPECT_EQ(subject["bytes"], subjectBytes) << subject["name"];
    bytes += subjectBytes;
  }
  EXPECT_EQ(files, t.fileCount);
  EXPECT_EQ(online, t.onlineCount);
  EXPECT_EQ(offline, t.offlineCount);
  EXPECT_EQ(bytes, t.totalBytes);

  const Json& first = doc["subjects"][0]["files"][0];
  // Comparing the whole object also catches a member too many. The joined description drops the "|
  // " that opens the continuation line, while "lines" keeps it.
  EXPECT_EQ(first, Json::parse(R"({"name": "NEW.ZIP", "size": 1234567, "offline": false, "date": "2026-12-20",
      "description": "A recent utility its second line", "lines": ["A recent utility", "| its second line"],
      "recent": true})"));
  EXPECT_TRUE(doc["subjects"][1]["files"][2]["date"].is_null()) << "99/99/99 is no date";
  EXPECT_FALSE(doc["subjects"][0]["files"][1].contains("lines")) << "a description of one line is that line";

  // The recent uploads are those marked recent, in the by-date bulletin's order.
  std::vector<std::string> recent;
  for (const Json& upload : doc["recentUploads"]) recent.push_back(upload["name"]);
  // The subjects give the names in the list's order and the uploads by date, so the two are
  // compared without order. Multisets still count a name that occurs twice.
  EXPECT_EQ(std::multiset<std::string>(recent.begin(), recent.end()),
            std::multiset<std::string>(recentInSubjects.begin(), recentInSubjects.end()));
  // SortUploads works in place, so a copy is sorted and the tables of the fixture stay as the
  // reading pass left them.
  ListTables sorted = tables;
  SortUploads(sorted, UploadOrder::ByDate);
  std::vector<std::string> bulletin;
  for (int i = 0; i < sorted.totals.uploadCount; ++i)
    bulletin.push_back(std::string(TrimBlanks(sorted.uploads[static_cast<std::size_t>(i)].line.substr(0, 12))));
  EXPECT_EQ(recent, bulletin);
  // The names written out fix the order apart from SortUploads: 12/21/26 comes first, then the two
  // files of 12/20/26 by name. BAD.ZIP has no valid date and is absent.
  EXPECT_EQ(recent, (std::vector<std::string>{"TOP.ZIP", "NEW.ZIP", "ZED.ZIP"}));
  // An upload carries the first line of its description alone, unlike the file in its subject, and
  // names the subject by a number that counts from 1.
  EXPECT_EQ(doc["recentUploads"][1], Json::parse(R"({"name": "NEW.ZIP", "size": 1234567, "date": "2026-12-20",
      "description": "A recent utility", "subject": 1})"));
  for (const Json& upload : doc["recentUploads"])
    EXPECT_EQ(upload["subject"], upload["name"] == "NEW.ZIP" ? 1 : 2) << upload["name"];
}

TEST_F(JsonCatalogueTest, StringsAreTheListsTextsInUtf8) {
  settings.headerLine1 = "<Board> & \"Co\"";
  // The heading ends in one backslash and the byte 0x1B. After parsing, the backslash is back as a
  // single character and the byte has become the arrow of code page 437.
  settings.headerLine2 = "caf\x82 \\ \x1b";
  const std::string description = "<script>alert(\"x\")</script> & 'q' \x1b[31m\x07 \xC9\xCD\xBB";
  ReadList({"Tom & \"Jerry\"", FileLine("CAF\x90.ZIP", "5", "01/15/90", description), ""});
  const Json doc = Document();
  EXPECT_EQ(doc["headings"], Json::array({"<Board> & \"Co\"", "caf\u00E9 \\ \u2190"}));
  const Json& subject = doc["subjects"][0];
  EXPECT_EQ(subject["name"], "Tom & \"Jerry\"");
  EXPECT_EQ(subject["files"][0]["name"], "CAF\u00C9.ZIP");
  // Markup characters stay as they are: a JSON string needs no HTML entities, and whoever puts it
  // in a page has to escape it there.
  EXPECT_EQ(subject["files"][0]["description"],
            "<script>alert(\"x\")</script> & 'q' \u2190[31m\u2022 \u2554\u2550\u2557");
}

TEST_F(JsonCatalogueTest, EmptySubjectsAndNoUploadsGiveEmptyArrays) {
  // The first list has no files at all; the second has one that is too old to be recent. Both must
  // give an array of no elements, not null or a missing member.
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"Empty", "", "Also empty", ""},
        std::vector<std::string>{"Old", FileLine("OLD.ZIP", "5", "01/15/90", "Old file"), ""}}) {
    ReadList(lines);
    const Json doc = Document();
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["recentUploads"], Json::array());
    EXPECT_EQ(doc["subjects"].size(), static_cast<std::size_t>(tables.totals.subjectCount));
  }
  // The loop's last ReadList still holds, so this document is made from the list with OLD.ZIP.
  EXPECT_EQ(Document()["subjects"][0]["files"].size(), 1u);
  ReadList({"Empty", ""});
  EXPECT_EQ(Document()["subjects"][0]["files"], Json::array());
}

// A subject whose files no blank line closes has no stored summaries, so the bulletins show
// it without totals: the document gives null, not a count its files contradict. A blank line
// closes a subject of no files with zeros.
TEST_F(JsonCatalogueTest, FiguresAreNullOnlyWhereTheListGivesNone) {
  // The five subjects end in different ways: at another header after two files, at a blank line
  // after a file, at a blank line with no files, at another header at once, and at the end of the
  // list.
  ReadList({"Open", FileLine("A.ZIP", "5", "01/15/90", "First"), FileLine("B.ZIP", "OFFLINE", "01/15/90", "Second"),
            "Closed", FileLine("C.ZIP", "7", "01/15/90", "Third"), "", "Empty", "", "Header after header", "Last"});
  const Json doc = Document();
  ASSERT_EQ(doc["subjects"].size(), 5u);
  const auto figures = [&](std::size_t i) {
    const Json& s = doc["subjects"][i];
    return Json::array({s["onlineFiles"], s["offlineFiles"], s["bytes"]});
  };
  EXPECT_EQ(figures(0), Json::parse("[null, null, null]"));
  EXPECT_EQ(doc["subjects"][0]["files"].size(), 2u);
  EXPECT_EQ(figures(1), Json::parse("[1, 0, 7]"));
  // The HTML index leaves these cells blank for a closed subject of no files; here the same
  // subject has zeros.
  EXPECT_EQ(figures(2), Json::parse("[0, 0, 0]")) << "closed, no files";
  EXPECT_EQ(figures(3), Json::parse("[null, null, null]")) << "another header follows at once";
  EXPECT_EQ(figures(4), Json::parse("[null, null, null]")) << "the list ends";
  EXPECT_EQ(doc["totals"]["files"], 3) << "the list's totals still count every file";
}

TEST_F(JsonCatalogueTest, ADescriptionIsOneTextAndItsLinesAreKept) {
  ReadList(DescriptionBoard());
  const Json doc = Document();
  const Json& files = doc["subjects"][0]["files"];
  const std::vector<DescriptionCase> cases = DescriptionCases();
  ASSERT_EQ(files.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(files[i]["description"], cases[i].description) << cases[i].first;
    // A description of one line has no "lines" member, so each case of DescriptionCases needs two
    // lines or more for this lookup to find one.
    EXPECT_EQ(files[i]["lines"], Json(cases[i].lines)) << cases[i].first;
  }
}

}  // namespace
}  // namespace catalox::testing

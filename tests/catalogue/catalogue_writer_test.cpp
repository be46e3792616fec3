// The catalogue files of the example board byte for byte, their names, the refusal over the
// master list, and the batch progress line.
#include "catalogue/catalogue_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "catalogue_rig.h"
#include "model/screen_text.h"
#include "output/listing_file.h"
#include "model/text_layout.h"

namespace catalox::testing {
namespace {

class CatalogueWriterTest : public CatalogueTest {
 protected:
  // A file of the source tree, such as "examples/MASTER.LST".
  static std::string SourceFile(const std::string& name) {
    return TempDirectoryTest::ReadFile(std::string(CATALOX_SOURCE_DIR) + "/" + name);
  }

  // The example board's list and the settings of its KRB11.CNF, read on the board's day.
  void ReadExampleBoard() {
    const std::vector<std::string> cnf = Lines(SourceFile("examples/KRB11.CNF"));
    ASSERT_EQ(cnf.size(), 6u);
    settings.headerLine1 = cnf[0];
    settings.headerLine2 = cnf[1];
    UploadDays(std::stoi(cnf[4]));
    ReadList(Lines(SourceFile("examples/MASTER.LST")));
  }
};

TEST_F(CatalogueWriterTest, TheExampleBoardsPageAndDocumentAreTheExpectedFiles) {
  ReadExampleBoard();
  WriterView view = View();
  for (const auto& [kind, name, expected] :
       {std::tuple{CatalogueKind::Html, "MASTER.HTM", "example.htm"},
        std::tuple{CatalogueKind::Json, "MASTER.JSON", "example.json"}}) {
    int lines = 0;
    const WriteOutcome outcome = WriteCatalogueFile(view, Input(), kind, [&] { ++lines; });
    EXPECT_TRUE(outcome.written) << outcome.errorText;
    EXPECT_EQ(lines, 48) << "once for every line of the list";
    const std::string written = ReadFile(name);
    EXPECT_EQ(written, SourceFile(std::string("tests/catalogue/fixtures/") + expected)) << name;
    EXPECT_EQ(written, Make(kind)) << "the text the formatter makes in memory";
  }
  EXPECT_EQ(ReadFile("MASTER.LST"), CrLfFile(listLines));
}

// Neither a long line nor a long run of subjects is held whole: the formatters report pieces
// often enough that the text made between two stays small.
TEST_F(CatalogueWriterTest, ThePageAndTheDocumentArePassedOnInSmallPieces) {
  const std::string longText(1 << 20, 'd');
  std::vector<std::string> lines = {"Long lines", FileLine("LONG.ZIP", "5", "01/15/90", longText + "caf\x82"),
                                    std::string(32, ' ') + "| " + longText + "\x82", ""};
  for (int i = 0; i < 20000; ++i) lines.push_back("Subject " + std::to_string(i));
  ReadList(lines);
  for (const CatalogueKind kind : {CatalogueKind::Html, CatalogueKind::Json}) {
    std::size_t largest = 0;
    std::string whole;
    const std::string rest = Make(kind, [&](std::string& text) {
      largest = std::max(largest, text.size());
      whole += text;
      text.clear();
    });
    whole += rest;
    EXPECT_LT(largest, 64u * 1024) << (kind == CatalogueKind::Html ? "page" : "document");
    EXPECT_LT(rest.size(), 64u * 1024) << (kind == CatalogueKind::Html ? "page" : "document");
    if (kind == CatalogueKind::Html) {
      EXPECT_NE(whole.find("<td>" + longText + "caf\u00E9 " + longText + "\u00E9</td>"), std::string::npos);
      continue;
    }
    const nlohmann::json doc = nlohmann::json::parse(whole, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    const nlohmann::json& file = doc["subjects"][0]["files"][0];
    EXPECT_EQ(file["description"], longText + "caf\u00E9 " + longText + "\u00E9");
    EXPECT_EQ(file["lines"], nlohmann::json::array({longText + "caf\u00E9", "| " + longText + "\u00E9"}));
    EXPECT_EQ(doc["subjects"].size(), 20001u);
  }
}

TEST_F(CatalogueWriterTest, NamesAreThoseOfTheNewListWithTheirOwnEnding) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"MASTER.LST", "MASTER.HTM", "MASTER.JSON"},
      {"ALL.FILES.TXT", "ALL.HTM", "ALL.JSON"},
      {"D.V2/LIST", "D.HTM", "D.JSON"},
      {"NODOT", "HTM", "JSON"},
  };
  for (const auto& [list, html, json] : cases) {
    EXPECT_EQ(CatalogueName(list, CatalogueKind::Html), html) << list;
    EXPECT_EQ(CatalogueName(list, CatalogueKind::Json), json) << list;
  }
}

TEST_F(CatalogueWriterTest, NeitherIsWrittenOverTheMasterList) {
  for (const auto& [list, kind] : {std::pair{"MASTER.HTM", CatalogueKind::Html},
                                   std::pair{"master.json", CatalogueKind::Json}}) {
    listFileName = list;
    ReadList(SmallBoard());
    WriterView view = View();
    const WriteOutcome outcome = WriteCatalogueFile(view, Input(), kind, [] {});
    EXPECT_FALSE(outcome.written) << list;
    EXPECT_EQ(outcome.errorText, "Not written: " + CatalogueName(list, kind) + " is the master list");
    EXPECT_EQ(ReadFile(list), CrLfFile(SmallBoard())) << list;
  }
}

TEST_F(CatalogueWriterTest, TheBatchFormShowsItsProgressLineAndRaisesTheRow) {
  ReadList(SmallBoard());
  for (const auto& [kind, text] : {std::pair{CatalogueKind::Html, "Writing HTML Page to: MASTER.HTM"},
                                   std::pair{CatalogueKind::Json, "Writing JSON Catalogue to: MASTER.JSON"}}) {
    WriterView view = View();
    BatchLog log(screen, 10);
    EXPECT_TRUE(WriteCatalogueBatch(view, Input(), kind, log).written);
    EXPECT_EQ(log.Row(), 11);
    EXPECT_EQ(RenderRowText(screen, 10), std::string(static_cast<std::size_t>(CentreColumn(text) - 1), ' ') + text);
    EXPECT_EQ(RenderRowText(screen, 11), "") << "the spinner's row is cleared for the message";
  }
  EXPECT_TRUE(std::filesystem::exists("MASTER.HTM"));
  EXPECT_TRUE(std::filesystem::exists("MASTER.JSON"));
}

// The second pass reads the list again: when it has gone since the reading, nothing is
// written and the error names the list for the log.
TEST_F(CatalogueWriterTest, AListGoneSinceTheReadingWritesNothingAndNamesTheList) {
  ReadList(SmallBoard());
  std::filesystem::remove(listFileName);
  WriterView view = View();
  const WriteOutcome outcome = WriteCatalogueFile(view, Input(), CatalogueKind::Json, [] {});
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, "File not found");
  ASSERT_TRUE(outcome.listError);
  EXPECT_EQ(outcome.listError->path, listFileName);
  EXPECT_EQ(outcome.listError->Reason(), "No such file or directory");
  EXPECT_FALSE(std::filesystem::exists("MASTER.JSON"));
}

TEST_F(CatalogueWriterTest, AStopRequestLeavesNoFile) {
  ReadList(SmallBoard());
  WriterView view = View();
  host.RequestStop();
  const WriteOutcome outcome = WriteCatalogueFile(view, Input(), CatalogueKind::Html, [] {});
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, kStoppedText);
  EXPECT_FALSE(std::filesystem::exists("MASTER.HTM"));
}

}  // namespace
}  // namespace catalox::testing

// The catalogue files of the example board byte for byte, their names, the refusal over the
// master list, and the batch progress line.
#include "catalogue/catalogue_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <nlohmann/json.hpp>

#include "catalogue_rig.h"
#include "listing/shared_pass.h"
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
    const WriteOutcome outcome = WriteCatalogueFile(view, Input(), kind, [&](std::size_t n) { lines += static_cast<int>(n); }, {});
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

// A board of some hundred subjects for the catalogue written in pieces: files on line and
// OFFLINE, recent or not, descriptions of several lines and of markup, control bytes and
// code page 437, the same recent upload in several subjects, subjects without files or
// without a closing blank line, files above the first header, and `hazards` at their places.
std::vector<std::string> PieceBoard(const std::vector<std::pair<int, std::vector<std::string>>>& hazards) {
  std::mt19937 random(24);
  std::vector<std::string> lines = {"", "  The Board", "", "", "", "  All Its Files  ", std::string(60, '='), ""};
  for (int f = 0; f < 30; ++f) lines.push_back(FileLine("TOP" + std::to_string(f) + ".ZIP", "77", "12/20/26", "Above all"));
  lines.push_back("");
  const std::vector<std::string> descriptions = {"A plain utility", "<script>alert('x')</script> & \"more\"",
                                                 "caf\x82 \xC9\xCD\xBB \x1b[31m red\x07", "back\\slash\ttab", ""};
  for (int s = 1; s <= 120; ++s) {
    for (const auto& [before, extra] : hazards)
      if (before == s) lines.insert(lines.end(), extra.begin(), extra.end());
    lines.push_back("Subject " + std::to_string(s) + (s % 7 == 0 ? " <&>" : ""));
    const int files = s % 11 == 0 ? 0 : static_cast<int>(random() % 60);
    for (int f = 0; f < files; ++f) {
      const bool offline = random() % 9 == 0;
      const std::string date = random() % 3 == 0 ? "12/1" + std::to_string(random() % 10) + "/26" : "03/15/91";
      const std::string name = random() % 40 == 0 ? "SAME.ZIP" : "F" + std::to_string(s) + "_" + std::to_string(f) + ".ZIP";
      const std::string description = descriptions[random() % descriptions.size()];
      if (name == "SAME.ZIP") {
        lines.push_back(FileLine(name, "4242", "12/21/26", "The same upload"));
        continue;
      }
      lines.push_back(FileLine(name, offline ? "OFFLINE" : std::to_string(1 + random() % 900000), date, description));
      if (random() % 5 == 0) lines.push_back(std::string(32, ' ') + "| more about it \xB3 <b>");
      if (random() % 13 == 0) lines.push_back(std::string(32, ' ') + "+ and a third line");
    }
    if (s % 17 != 0) lines.push_back("");  // a subject that the next header closes
  }
  lines.push_back("  2912 Files, 1234567 Bytes In Database");
  return lines;
}

// A large list is formatted in pieces on several threads, and a piece too large to hold is
// formatted as it is written: the files must be those of the reading line by line, and the
// lines read counted the same.
TEST_F(CatalogueWriterTest, AListWrittenInPiecesOnThreadsGivesTheSameFiles) {
  const std::vector<std::pair<std::string, std::vector<std::pair<int, std::vector<std::string>>>>> boards = {
      {"busy", {{40, {"  812 Files,  35261442 Bytes In Database", ""}}, {60, {std::string(40, '#'), ""}}}},
      {"a Ctrl-Z part way", {{70, {"Last\x1a rest"}}}},
      {"a long subject", {{50, std::vector<std::string>(3000, FileLine("LONG.ZIP", "5", "12/12/26", "In a long subject"))}}},
  };
  for (const auto& [label, hazards] : boards) {
    ReadList(PieceBoard(hazards));
    // The list read again, noting a place to cut it in every 2 KiB.
    ReadSettings read = ReadSettingsOf(settings);
    read.sharing.placeStretch = 2048;
    MasterListRead again = ReadQuietly(Input().list, read, host);
    ASSERT_EQ(again.outcome, ReadOutcome::Read);
    tables = std::move(again.tables);
    newList = std::move(again.newList);
    LineReader reader;
    ASSERT_TRUE(reader.Open(Input().list));
    const std::vector<ListPiece> pieces = PiecesAtPlaces(reader, tables.cutPlaces, newList.length);
    ASSERT_GT(pieces.size(), 20U) << label;
    const bool longPiece = std::any_of(pieces.begin() + 1, pieces.end() - 1,
                                       [](const ListPiece& p) { return p.end - p.start > 100000; });
    EXPECT_EQ(longPiece, label == "a long subject");
    for (const CatalogueKind kind : {CatalogueKind::Html, CatalogueKind::Json}) {
      const std::string name = CatalogueName(listFileName, kind);
      WriterView view = View();
      std::size_t plainLines = 0;
      ASSERT_TRUE(WriteCatalogueFile(view, Input(), kind, [&](std::size_t n) { plainLines += n; }, {}).written);
      const std::string plain = ReadFile(name);
      for (const unsigned threads : {2U, 3U, 8U}) {
        for (const std::uint64_t mostHeld : {std::uint64_t{1} << 20, std::uint64_t{4096}}) {
          SCOPED_TRACE(label + ", " + name + " on " + std::to_string(threads) + " threads, held to " +
                       std::to_string(mostHeld));
          std::size_t lines = 0;
          const CatalogueSharing sharing{{threads, 1024, 2048}, mostHeld};
          ASSERT_TRUE(WriteCatalogueFile(view, Input(), kind, [&](std::size_t n) { lines += n; }, sharing).written);
          EXPECT_EQ(lines, plainLines);
          EXPECT_TRUE(ReadFile(name) == plain) << "not the file written line by line";
        }
      }
    }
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
    const WriteOutcome outcome = WriteCatalogueFile(view, Input(), kind, [](std::size_t) {}, {});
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
  const WriteOutcome outcome = WriteCatalogueFile(view, Input(), CatalogueKind::Json, [](std::size_t) {}, {});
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
  const WriteOutcome outcome = WriteCatalogueFile(view, Input(), CatalogueKind::Html, [](std::size_t) {}, {});
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, kStoppedText);
  EXPECT_FALSE(std::filesystem::exists("MASTER.HTM"));
}

TEST_F(CatalogueWriterTest, AStopRequestLeavesNoFileOfAListWrittenInPieces) {
  ReadList(PieceBoard({}));
  ASSERT_GT(tables.cutPlaces.size(), 1U);
  WriterView view = View();
  host.RequestStop();
  const WriteOutcome outcome =
      WriteCatalogueFile(view, Input(), CatalogueKind::Json, [](std::size_t) {}, {{4, 1024}});
  EXPECT_FALSE(outcome.written);
  EXPECT_EQ(outcome.errorText, kStoppedText);
  EXPECT_FALSE(std::filesystem::exists("MASTER.JSON"));
}

}  // namespace
}  // namespace catalox::testing

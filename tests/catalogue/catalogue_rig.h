// A catalogue setting for one test: the writer setting on the example board's day, with the
// master list and the catalogue files on disk in a temporary working directory; the page or
// the document made from the same lines in memory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_feed.h"
#include "catalogue/catalogue_writer.h"
#include "catalogue/html_catalogue.h"
#include "catalogue/json_catalogue.h"
#include "listing/list_lines.h"
#include "model/dates.h"
#include "output/writer_rig.h"

namespace catalox::testing {

inline constexpr DateTime kBoardDay{2026, 12, 22, 10, 0, 0};

class CatalogueTest : public WriterTest {
 protected:
  CatalogueTest() : WriterTest(kBoardDay) {
    UseDisk();
    settings.headerLine1 = "   The Test Board   ";
    settings.headerLine2 = "Second heading";
    UploadDays(30);
  }

  void UploadDays(int days) {
    settings.uploadDaysText = std::to_string(days);
    settings.uploadDays = days;
    settings.todayDay = DateToDayNumber("12/22/26");
    settings.cutoffDay = settings.todayDay - days;
  }

  // Writes the lines as the master list and reads it in batch mode.
  void ReadList(const std::vector<std::string>& lines) {
    listLines = lines;
    WriterTest::ReadList(CrLfFile(lines));
  }

  // The catalogue of the lines last read, made in memory; `pieceDone` runs with the text
  // made so far at each piece the formatter reports.
  std::string Make(CatalogueKind kind, const std::function<void(std::string&)>& pieceDone = {}) {
    std::string out;
    HtmlCatalogue html(out);
    JsonCatalogue json(out);
    CatalogueFormatter& formatter = kind == CatalogueKind::Html ? static_cast<CatalogueFormatter&>(html) : json;
    if (pieceDone) formatter.OnPiece([&] { pieceDone(out); });
    const CatalogueHead head{settings, tables, kBoardDay};
    formatter.Begin(head);
    RecentUploads uploads(tables);
    CatalogueFeed feed(head, formatter, uploads);
    for (const std::string& line : listLines) feed.Line(line);
    feed.Finish();
    formatter.End(head, uploads);
    return out;
  }

  std::vector<std::string> listLines;
};

// A subject of three files: a recent one with a continuation line, an off-line one and an
// old one, closed by a blank line.
inline std::vector<std::string> SmallBoard() {
  return {"Utilities",
          FileLine("NEW.ZIP", "1234567", "12/20/26", "A recent utility"),
          std::string(32, ' ') + "| its second line",
          FileLine("GONE.ZIP", "OFFLINE", "01/15/90", "Kept off line"),
          FileLine("OLD.ZIP", "100", "01/15/90", "An old one"),
          "",
          "     3 Files, 1234667 Bytes In Database"};
}

// A file's description lines and what the page and the document make of them: the
// description as one text, and the lines as the document keeps them.
struct DescriptionCase {
  std::string first;  // from column 33 of the file line
  std::vector<std::string> continuations;
  std::string description;
  std::vector<std::string> lines;
};

inline std::vector<DescriptionCase> DescriptionCases() {
  const std::string under(32, ' ');
  return {
      {"Qmodem Pro 1.20", {under + "| Needs 640K and a 16550 UART"},
       "Qmodem Pro 1.20 Needs 640K and a 16550 UART", {"Qmodem Pro 1.20", "| Needs 640K and a 16550 UART"}},
      {"Three  lines   ",
       {under + "+ plus  marker  ", std::string(12, ' ') + "|no blank, from column 13", under + "no marker"},
       "Three  lines plus  marker no blank, from column 13 no marker",
       {"Three  lines", "+ plus  marker", "|no blank, from column 13", "no marker"}},
      {"Marks alone", {under + "|  ", under + "+   ", under + "| then text"},
       "Marks alone then text", {"Marks alone", "|", "+", "| then text"}},
      {"   ", {under + "| the first words"}, "the first words", {"", "| the first words"}},
      {"<b>&</b>", {under + "| \"it's\" caf\x82"}, "<b>&</b> \"it's\" caf\u00E9", {"<b>&</b>", "| \"it's\" caf\u00E9"}},
  };
}

// A subject of one file for each case, named D1.ZIP, D2.ZIP, ...
inline std::vector<std::string> DescriptionBoard() {
  std::vector<std::string> lines = {"Descriptions"};
  int n = 0;
  for (const DescriptionCase& c : DescriptionCases()) {
    lines.push_back(FileLine("D" + std::to_string(++n) + ".ZIP", "5", "01/15/90", c.first));
    lines.insert(lines.end(), c.continuations.begin(), c.continuations.end());
  }
  lines.push_back("");
  return lines;
}

}  // namespace catalox::testing

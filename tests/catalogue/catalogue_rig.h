// A catalogue setting for one test: the writer setting on the example board's day, with the
// master list and the catalogue files on disk in a temporary working directory; the page or
// the document made from the same lines in memory.
#pragma once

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

  // The catalogue of the lines last read, made in memory.
  std::string Make(CatalogueKind kind) {
    std::string out;
    HtmlCatalogue html(out);
    JsonCatalogue json(out);
    CatalogueFormatter& formatter = kind == CatalogueKind::Html ? static_cast<CatalogueFormatter&>(html) : json;
    const CatalogueHead head{settings, tables, kBoardDay};
    formatter.Begin(head);
    CatalogueFeed feed(head, formatter);
    for (const std::string& line : listLines) feed.Line(line);
    feed.Finish();
    formatter.End(head);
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

}  // namespace catalox::testing

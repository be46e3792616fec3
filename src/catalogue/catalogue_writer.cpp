#include "catalogue/catalogue_writer.h"

#include <memory>

#include "catalogue/catalogue_feed.h"
#include "catalogue/html_catalogue.h"
#include "catalogue/json_catalogue.h"
#include "listing/line_reader.h"
#include "listing/progress.h"
#include "output/listing_file.h"
#include "output/listing_names.h"
#include "output/writer_presentation.h"

namespace catalox {
namespace {

// The formatters' text is passed on in pieces of about this size.
constexpr std::size_t kFlushSize = 64 * 1024;

std::unique_ptr<CatalogueFormatter> Formatter(CatalogueKind kind, std::string& out) {
  if (kind == CatalogueKind::Html) return std::make_unique<HtmlCatalogue>(out);
  return std::make_unique<JsonCatalogue>(out);
}

// Passes the text made so far on to the file.
void Flush(ListingFile& file, std::string& text) {
  file.Write(text);
  text.clear();
}

}  // namespace

std::string CatalogueName(std::string_view listFileName, CatalogueKind kind) {
  std::string name = NewListName(listFileName);
  name.resize(name.size() - 3);  // without "$$$"
  return name + (kind == CatalogueKind::Html ? "HTM" : "JSON");
}

WriteOutcome WriteCatalogueFile(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                const std::function<void()>& lineRead) {
  ListingFile file;
  if (std::optional<WriteOutcome> refused = file.Open(input.store, CatalogueName(input.list.name, kind),
                                                     input.list.name))
    return *refused;
  LineReader reader;
  if (Expected<> opened = reader.Open(input.list); !opened) return WriteOutcome::Failed(opened.Error().Text());
  std::string text;
  const std::unique_ptr<CatalogueFormatter> formatter = Formatter(kind, text);
  formatter->OnPiece([&] {
    if (text.size() >= kFlushSize) Flush(file, text);
  });
  const CatalogueHead head{input.settings, input.tables, view.host.Now()};
  formatter->Begin(head);
  RecentUploads uploads(input.tables);
  CatalogueFeed feed(head, *formatter, uploads);
  std::string_view line;
  while (reader.NextLine(line)) {
    feed.Line(line);
    lineRead();
    if (!KeepGoing(view.host)) return WriteOutcome::Failed(std::string(kStoppedText));

  }
  if (reader.ReadFailed()) return WriteOutcome::Failed(reader.ReadError().Text());
  feed.Finish();
  formatter->End(head, uploads);
  Flush(file, text);
  return file.Commit();
}

WriteOutcome WriteCatalogueBatch(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                 int& batchRow) {
  TextScreen& screen = view.screen;
  const std::string what = kind == CatalogueKind::Html ? "Writing HTML Page to: "
                                                       : "Writing JSON Catalogue to: ";
  ShowBatchLine(screen, what + CatalogueName(input.list.name, kind), batchRow);
  ++batchRow;
  view.spinnerTick = 0;
  ShowBatchText(screen, "Writing...", batchRow, 34);
  const WriteOutcome outcome = WriteCatalogueFile(view, input, kind, [&] {
    AdvanceSpinnerTick(view.spinnerTick);
    ShowSpinner(screen, batchRow, 45, 7, view.spinnerTick);
  });
  ClearBatchLine(screen, batchRow);
  return outcome;
}

}  // namespace catalox

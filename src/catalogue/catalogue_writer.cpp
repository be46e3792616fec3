#include "catalogue/catalogue_writer.h"

#include <memory>

#include "catalogue/catalogue_feed.h"
#include "catalogue/html_catalogue.h"
#include "catalogue/json_catalogue.h"
#include "listing/line_reader.h"
#include "output/listing_file.h"
#include "output/listing_names.h"
#include "ui/colour_scheme.h"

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
  if (Expected<> opened = reader.Open(input.list); !opened) return WriteOutcome::ListFailed(input.list.name, opened.Error());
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
  if (reader.ReadFailed()) return WriteOutcome::ListFailed(input.list.name, reader.ReadError());
  feed.Finish();
  formatter->End(head, uploads);
  Flush(file, text);
  return file.Commit();
}

WriteOutcome WriteCatalogueBatch(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                 BatchLog& log) {
  const std::string what = kind == CatalogueKind::Html ? "Writing HTML Page to: "
                                                       : "Writing JSON Catalogue to: ";
  log.Centred(what + CatalogueName(input.list.name, kind));
  log.Advance();
  view.spinner.Restart();
  log.Text("Writing...", 34);
  const WriteOutcome outcome = WriteCatalogueFile(view, input, kind, [&] {
    view.spinner.Turn(view.screen, log.Row(), 45, kPlainColour);
  });
  log.Clear();
  return outcome;
}

}  // namespace catalox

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

// Writes the complete lines of `text` to the file (each with CR LF) and keeps the rest.
void FlushLines(ListingFile& file, std::string& text) {
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    file.Line(std::string_view(text).substr(start, end - start));
  text.erase(0, start);
}

}  // namespace

std::string CatalogueName(std::string_view listFileName, CatalogueKind kind) {
  std::string name = NewListName(listFileName);
  name.resize(name.size() - 3);  // without "$$$"
  return name + (kind == CatalogueKind::Html ? "HTM" : "JSON");
}

WriteOutcome WriteCatalogueFile(WriterContext& context, CatalogueKind kind,
                                const std::function<void()>& lineRead) {
  WriteOutcome outcome;
  ListingFile file;
  if (!file.Open(CatalogueName(context.listFileName, kind), context.listFileName,
                 outcome.errorText))
    return outcome;
  LineReader reader;
  DosError error;
  if (!reader.Open(context.listFileName, error)) {
    outcome.errorText = DosErrorText(error.Code());
    return outcome;
  }
  std::string text;
  const std::unique_ptr<CatalogueFormatter> formatter = Formatter(kind, text);
  const CatalogueHead head{context.settings, context.tables, context.host.Now()};
  formatter->Begin(head);
  CatalogueFeed feed(head, *formatter);
  std::string_view line;
  while (reader.NextLine(line)) {
    feed.Line(line);
    lineRead();
    if (!KeepGoing(context.host)) {
      outcome.errorText = kStoppedText;
      return outcome;
    }
    if (text.size() >= kFlushSize) FlushLines(file, text);
  }
  if (reader.ReadFailed()) {
    outcome.errorText = DosErrorText(ErrorNumberFromErrno(reader.ReadErrno()));
    return outcome;
  }
  feed.Finish();
  formatter->End(head);
  FlushLines(file, text);
  outcome.written = file.Commit(outcome.errorText);
  return outcome;
}

WriteOutcome WriteCatalogueBatch(WriterContext& context, CatalogueKind kind, int& batchRow) {
  TextScreen& screen = context.screen;
  const std::string what = kind == CatalogueKind::Html ? "Writing HTML Page to: "
                                                       : "Writing JSON Catalogue to: ";
  ShowBatchLine(screen, what + CatalogueName(context.listFileName, kind), batchRow);
  ++batchRow;
  context.spinnerTick = 0;
  ShowBatchText(screen, "Writing...", batchRow, 34);
  const WriteOutcome outcome = WriteCatalogueFile(context, kind, [&] {
    AdvanceSpinnerTick(context.spinnerTick);
    ShowSpinner(screen, batchRow, 45, 7, context.spinnerTick);
  });
  ClearBatchLine(screen, batchRow);
  return outcome;
}

}  // namespace catalox

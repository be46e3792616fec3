// The catalogue files: NAME.HTM, the page, and NAME.JSON, the document (NAME as for the new
// master list, MASTER.LST -> MASTER.HTM). Made from the reading pass's tables and a second
// pass over the list, written under a temporary name and put in place when complete. Both
// are UTF-8 with LF line ends, as the web and other programs take text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "listing/reader_pass.h"
#include "output/writers.h"

namespace catalox {

enum class CatalogueKind { Html, Json };

std::string CatalogueName(std::string_view listFileName, CatalogueKind kind);

// How the second pass over a large list (of two pass.leastPiece or more) is shared out: the
// list cut at the places that the reading pass noted; the pieces formatted at once on
// pass.threads threads, and their texts written in order on this thread. A piece of more
// than mostHeldPiece bytes is formatted by this thread as it writes it, so that its text is
// not held. One thread, or a list without such places, is read line by line on this thread.
struct CatalogueSharing {
  PassSharing pass;
  std::uint64_t mostHeldPiece = 1 << 20;
};

// As a run of the program shares the second pass out: on as many threads as the reading.
CatalogueSharing ProgramCatalogueSharing(const Settings& settings);

// The file-writing path: `linesRead(n)` runs after each line of the second pass, or after
// each piece of n lines written.
WriteOutcome WriteCatalogueFile(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                const std::function<void(std::size_t)>& linesRead,
                                const CatalogueSharing& sharing);

// Batch form: the progress line on the log's row, and the log moved on by one.
WriteOutcome WriteCatalogueBatch(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                 BatchLog& log);

}  // namespace catalox

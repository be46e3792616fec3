// The catalogue files: NAME.HTM, the page, and NAME.JSON, the document (NAME as for the new
// master list, MASTER.LST -> MASTER.HTM). Made from the reading pass's tables and a second
// pass over the list, written under a temporary name and put in place when complete. Both
// are UTF-8 with LF line ends, as the web and other programs take text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "output/writers.h"

namespace catalox {

enum class CatalogueKind { Html, Json };

std::string CatalogueName(std::string_view listFileName, CatalogueKind kind);

// The file-writing path: `lineRead` runs after each line of the second pass.
WriteOutcome WriteCatalogueFile(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                const std::function<void()>& lineRead);

// Batch form: the progress line on the log's row, and the log moved on by one.
WriteOutcome WriteCatalogueBatch(WriterView& view, const ListingInput& input, CatalogueKind kind,
                                 BatchLog& log);

}  // namespace catalox

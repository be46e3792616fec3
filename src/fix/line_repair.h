// A hand-kept file line moved into the master list's layout, and what changed, in words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/file_fields.h"
#include "check/layout_survey.h"
#include "listing/list_model.h"

namespace catalox {

struct FileRepair {
  std::string text;     // the line in the layout
  LineClass lineClass;  // what it reads as: OnlineFile or OfflineFile
  LineLayout was;       // how the line departed from the layout
  std::string said;     // what changed: "unindented by 1 column, date "10-03-91" written "10/03/91""
};

// The line laid out again when it reads as a file line by its words, the reader does not
// read its size or date as written, and every field can stand in its columns; a line with
// the date before the size only when the list gives its fields in that order. Nothing for
// any other line.
std::optional<FileRepair> RepairFileLine(std::string_view line, const ListLayout& layout);

}  // namespace catalox

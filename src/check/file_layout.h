// Lines that look like file lines but miss the layout the reader tests, and file lines whose
// size or date the reader reads otherwise than they are written. Each names every test of the
// reader that failed and the columns it expected, in one finding.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "check/file_fields.h"
#include "check/finding.h"
#include "listing/list_model.h"

namespace catalox {

// For a line the reader leaves out (OtherLine) or takes as a subject header, that reads as a
// file line by its words (name, size or "offline", date): why it is not a file line, every
// reason at once, and the size or date it would still misread. Nothing for any other line.
std::optional<Finding> MissedFileLayout(std::string_view line, LineClass lineClass);
std::optional<Finding> MissedFileLayout(std::string_view line, LineClass lineClass, const FileFields& fields);

// For an on-line file line: a size that the reader reads otherwise than it is written
// (thousands separators, digits past column 21, letters).
std::optional<Finding> MisreadSize(std::string_view line);

// For an on-line file line: a date that runs past column 31, that the reader rejects, or
// that lies after tomorrow (today's day number given). Such a file is no recent upload.
std::optional<Finding> UploadDateFault(std::string_view line, std::int32_t todayDay);

}  // namespace catalox

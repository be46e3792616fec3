// Lines that look like file lines but miss the layout the reader tests, and file lines whose
// size or date the reader reads otherwise than they are written. Each gives the reader's
// test that failed and the columns it expected.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "check/finding.h"
#include "listing/list_model.h"

namespace catalox {

// For a line the reader leaves out (OtherLine) or takes as a subject header, that starts
// with a name, a size or "offline" and a date: why it is not a file line. Nothing for
// any other line.
std::optional<Finding> MissedFileLayout(std::string_view line, LineClass lineClass);

// For an on-line file line: a size that the reader reads otherwise than it is written
// (thousands separators, digits past column 21, letters).
std::optional<Finding> MisreadSize(std::string_view line);

// For an on-line file line: a date that runs past column 31, that the reader rejects, or
// that lies after tomorrow (today's day number given). Such a file is no recent upload.
std::optional<Finding> UploadDateFault(std::string_view line, std::int32_t todayDay);

}  // namespace catalox

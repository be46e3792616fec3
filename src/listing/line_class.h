// ClassifyLine: the class of a master-list line by its column layout alone, and the values
// that the classes carry.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/list_model.h"

namespace catalox {

LineClass ClassifyLine(std::string_view line);
// The same, and for an on-line file line its size as FileLineSize gives it (0 for any
// other line): a pass that needs both reads the size columns once.
LineClass ClassifyLine(std::string_view line, std::int64_t& fileSize);

// The size of a file line: the number read from columns 13 to 21, rounded half to even.
std::int64_t FileLineSize(std::string_view line);
// The day number of a file line's date (columns 24 to 31).
std::int32_t FileLineDay(std::string_view line);
// The two-digit year of a file line's date when the date is in the list's own form, MM/DD/YY
// with six digits; -1 for a date in any other form.
int FileLineYear(std::string_view line);
// A totals line's databaseBytes: the number that directly follows the first "Files,".
std::int64_t TotalsLineBytes(std::string_view line);

// The class to remember as "the line before" once a line has been handled: a continuation
// line that follows a file line (or further continuation lines of it) keeps the file line's
// class, so that a blank line after a file's extra description lines still closes the
// subject; every other line gives its own class.
LineClass PreviousClassAfter(LineClass previous, LineClass current);

// True for the two classes of file lines, on-line and off-line.
inline bool IsFileLine(LineClass c) { return c == LineClass::OnlineFile || c == LineClass::OfflineFile; }

// Columns first..last (1-based, inclusive) of a line; only the characters that exist.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t last);

}  // namespace catalox

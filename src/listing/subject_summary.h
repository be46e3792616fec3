// The texts of a subject entry: its title and the two summaries stored when a blank line
// closes the subject.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace catalox {

// The subject number right-aligned to end in column 5, " - " and the header line, cut or
// padded to the title's 42 characters.
std::string SubjectTitle(std::int32_t number, std::string_view header);

// "####," count, " Files, Using " (" File,  Using " for one), "##########," bytes, " Bytes":
// 36 characters; 36 blanks when the count is 0.
std::string OnlineSummary(std::int32_t count, std::int64_t bytes);

// "####," count and " Files, OFF-LINE, Using 0 Bytes" (" File,  OFF-LINE, ..." for one):
// 36 characters; 36 blanks when the count is 0.
std::string OfflineSummary(std::int32_t count);

// True when a subject's summary field holds a stored summary: not 36 blanks and free of the
// code-0 characters of a field that was never set. Anything else counts as 36 blanks.
bool SummaryStored(std::string_view summary);

}  // namespace catalox

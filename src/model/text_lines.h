// Text files cut into lines at whichever line ends they use, and the lines of a listing file.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace catalox {

// The first `wanted` lines of a file's bytes; a line ends at CR LF, LF or CR and the line
// end is never part of it. Fewer when the bytes hold fewer lines; a last line without a line
// end counts when it is not empty.
std::vector<std::string> TextLines(std::string_view bytes,
                                   std::size_t wanted = std::numeric_limits<std::size_t>::max());

// Appends the text and CR LF, one line of a listing file. A code-0 byte, CR or LF inside the
// text is written as a blank, so that a listing holds no code-0 byte and every line stays
// one CR LF line.
void AppendListingLine(std::string& out, std::string_view text);

}  // namespace catalox

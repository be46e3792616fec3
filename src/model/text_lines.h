// Text files cut into lines at whichever line ends they use.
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

}  // namespace catalox

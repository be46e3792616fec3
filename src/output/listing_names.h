// How the listings are named after the master list they come from.
#pragma once

#include <string>
#include <string_view>

namespace catalox {

// The list's name up to and including its first ".", then "$$$" (MASTER.LST -> MASTER.$$$).
std::string NewListName(std::string_view listFileName);
// The bulletin prefix: the first 4 characters when the first "." stands after them, else the
// characters before the "." (MASTER.LST -> MAST, ALL.LST -> ALL). A name without "." gives
// its first 4 characters.
std::string BulletinPrefix(std::string_view listFileName);

}  // namespace catalox

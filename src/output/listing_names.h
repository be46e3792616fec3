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
// The single-subject listing: the name up to its first ".", then the subject number in three
// digits (or more from 1000 on): MASTER.LST, subject 7 -> MASTER.007.
std::string SingleSubjectName(std::string_view listFileName, int subject);

}  // namespace catalox

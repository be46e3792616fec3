// WriteSingleSubject: the operator picks one subject from a menu of all subject titles, and
// the subject's lines are copied from the master list into a listing file of its own, with a
// heading and the subject's totals; the menu comes back until Escape.
#pragma once

#include <string>
#include <string_view>

#include "output/writers.h"
#include "ui/colour_scheme.h"

namespace catalox {

// Each listing holds the heading, the subject's lines up to its closing empty line, and its
// totals. The line right after the header goes under the heading when it is a file line or
// a continuation line; any other line (an empty line, a rule) stands above the heading.
// Every failure, and a subject that no empty line closes, is also told to the host's log.
void WriteSingleSubject(WriterView& view, const ListingInput& input, const ColourScheme& subjectMenuColours);

// The listing's name: the list's name up to and including its first ".", then the subject
// number in three digits (MASTER.LST, subject 7 -> MASTER.007).
std::string SingleSubjectFileName(std::string_view listFileName, int subject);

}  // namespace catalox

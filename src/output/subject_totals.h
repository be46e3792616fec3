// The totals block under a subject's lines, the same in the new master list and in the
// single-subject listing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "listing/list_model.h"

namespace catalox {

// The lines of subject n's totals: the rule and the summaries the reading stored (a summary
// never stored is left out like one of blanks), and for a subject with files of both kinds
// the double rule and its number of files, the two counts of the summaries added up.
std::vector<std::string> SubjectTotalsLines(const SubjectEntry& entry, std::int32_t subject);

}  // namespace catalox

// The texts of a subject entry, made from its figures when they are written: its title and
// the two summaries stored when a blank line closes the subject.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/list_model.h"

namespace catalox {

// The entry of subject `number` (from 1) as its header line sets it: no summaries yet. The
// header is kept up to its 33 characters.
SubjectEntry StartedSubject(std::int32_t number, std::string_view header);

// The subject number right-aligned to end in column 5, " - " and the header line, cut or
// padded to the title's 42 characters.
std::string SubjectTitle(std::int32_t number, std::string_view header);
// The same for an entry; 42 code-0 characters for a created one.
std::string SubjectTitle(const SubjectEntry& entry);

// "####," count, " Files, Using " (" File,  Using " for one), "##########," bytes, " Bytes":
// 36 characters; 36 blanks when the count is 0.
std::string OnlineSummary(std::int32_t count, std::int64_t bytes);

// "####," count and " Files, OFF-LINE, Using 0 Bytes" (" File,  OFF-LINE, ..." for one):
// 36 characters; 36 blanks when the count is 0.
std::string OfflineSummary(std::int32_t count);

// An entry's summaries as its reading stored them; 36 code-0 characters when none was.
std::string OnlineSummary(const SubjectEntry& entry);
std::string OfflineSummary(const SubjectEntry& entry);

// True when the entry has a stored summary that is not blanks, that is files of that kind
// when its subject was closed. A listing shows no other summary.
bool HasOnlineSummary(const SubjectEntry& entry);
bool HasOfflineSummary(const SubjectEntry& entry);

}  // namespace catalox

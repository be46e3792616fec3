// WriteSubjectBulletins: the subject-totals table as a plain bulletin (BLT.SBJ) and with
// ANSI colours (BLTG.SBJ). The same table heads the new master list.
#pragma once

#include <functional>
#include <string_view>

#include "output/listing_file.h"
#include "output/writers.h"

namespace catalox {

// A listing line as plain text or with its colour sequences.
enum class LineForm { Plain, Ansi };

// The subject-totals table from its first empty line to the grand total (lines 1 to 17 of
// a subject bulletin). False when the program was asked to stop part way.
bool WriteSubjectTable(ListingFile& file, LineForm form, WriterView& view, const ListingInput& input,
                       std::string_view date);

// prefix + "BLT.SBJ" and prefix + "BLTG.SBJ".
BulletinNames SubjectBulletinNames(std::string_view listFileName);

// The file-writing path of both presentations: the plain bulletin, `plainWritten`, then the
// colour bulletin.
WriteOutcome WriteSubjectBulletinFiles(WriterView& view, const ListingInput& input,
                                       const std::function<void()>& plainWritten);

}  // namespace catalox

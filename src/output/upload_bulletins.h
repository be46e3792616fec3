// WriteUploadBulletins: the recent uploads, newest first (BLT.ULD, BLTG.ULD) or by file name
// (BLT.ULN, BLTG.ULN), as a plain bulletin and with ANSI colours.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "output/listing_file.h"
#include "output/writers.h"

namespace catalox {

// The file names and the heading line of an order.
struct UploadOrderTexts {
  BulletinNames names;
  std::string heading;  // "(Sorted by Date)" or "(Sorted by Name)"
};
UploadOrderTexts UploadTexts(std::string_view listFileName, UploadOrder order);

// Sorts the uploads table in place. By name: entries 1 to uploadCount on their name key.
// By date: newest first, then by name key, over the whole table of 300 entries (over every
// entry when more are in use); afterwards the entries in use stand, in sorted order, in
// front of the empty ones.
void SortUploads(ListTables& tables, UploadOrder order);

// The file-writing path of both presentations: sort, `sorted`, the plain bulletin,
// `plainWritten`, the colour bulletin.
WriteOutcome WriteUploadBulletinFiles(WriterView& view, const ListingInput& input, UploadOrder order,
                                      const std::function<void()>& sorted,
                                      const std::function<void()>& plainWritten);

}  // namespace catalox

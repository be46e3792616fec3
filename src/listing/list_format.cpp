/*
 * Puts together the totals line from a file count, a byte count and the shared wording.
 */
#include "listing/list_format.h"

namespace catalox {

std::string TotalsLineText(std::int64_t files, std::int64_t bytes) {
  std::string count = std::to_string(files);
  // A count of 42 gets five leading blanks; one of seven digits or more gets none.
  if (count.size() < 7) count.insert(0, 7 - count.size(), ' ');
  return count + " " + std::string(list_format::kTotalsFilesWord) + " " + std::to_string(bytes) +
         std::string(list_format::kTotalsEnd);
}

}  // namespace catalox

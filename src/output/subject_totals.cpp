/*
 * Builds the block from the top and returns early: one line without summaries, two with one kind,
 * five with both.
 */
#include "output/subject_totals.h"

#include "listing/subject_summary.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {

std::vector<std::string> SubjectTotalsLines(const SubjectEntry& entry, std::int32_t subject) {
  std::vector<std::string> lines{ThinRule(78)};
  const bool online = HasOnlineSummary(entry);
  if (online) lines.push_back(OnlineSummary(entry));
  if (!HasOfflineSummary(entry)) return lines;
  lines.push_back(OfflineSummary(entry));
  if (!online) return lines;
  lines.push_back(DoubleRule(36));
  // The first count is widened so the sum is made in 64 bits; 12 online and 3 offline give 15.
  const std::int64_t files = std::int64_t{entry.onlineFiles} + entry.offlineFiles;
  lines.push_back(FormatInteger(files, "####,") + " Total Files, in Subject " + std::to_string(subject));
  return lines;
}

}  // namespace catalox

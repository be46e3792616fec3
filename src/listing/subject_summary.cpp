/*
 * Lays out the title and the summaries as fixed-width texts from plain figures. The overloads that
 * take an entry first test its state, the number for a title and summariesStored for a summary,
 * and give code-0 characters when it is not set; otherwise they pass the entry's figures to the
 * overloads that do the layout.
 */
#include "listing/subject_summary.h"

#include <algorithm>

#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {

SubjectEntry StartedSubject(std::int32_t number, std::string_view header) {
  SubjectEntry entry;
  entry.number = number;
  // The cut comes before the narrowing to one byte, so a long header cannot wrap the size.
  entry.headerSize = static_cast<std::uint8_t>(std::min(header.size(), list_format::kLongestHeader));
  std::copy_n(header.begin(), entry.headerSize, entry.header.begin());
  return entry;
}

std::string SubjectTitle(std::int32_t number, std::string_view header) {
  // Four blanks before 1-9, three before 10-99, two before 100-999: the number ends in
  // column 5. A longer number keeps at least one blank before it.
  std::string digits = std::to_string(number);
  // The size is unsigned: for six digits 5 - 6 would wrap to a huge count, which the test
  // prevents. Number 1234 gets one blank and ends in column 5, 12345 in column 6.
  const std::size_t blanks = digits.size() < 4 ? 5 - digits.size() : 1;
  return FixedWidth(std::string(blanks, ' ') + digits + " - " + std::string(header), kTitleWidth);
}

std::string SubjectTitle(const SubjectEntry& entry) {
  if (entry.number == 0) return std::string(kTitleWidth, '\0');
  return SubjectTitle(entry.number, entry.Header());
}

std::string OnlineSummary(std::int32_t count, std::int64_t bytes) {
  if (count == 0) return std::string(kSummaryWidth, ' ');
  // The second blank after "File," stands for the missing "s", so both wordings are 14 characters
  // wide.
  return FormatInteger(count, "####,") + (count > 1 ? " Files, Using " : " File,  Using ") +
         FormatInteger(bytes, "##########,") + " Bytes";
}

std::string OfflineSummary(std::int32_t count) {
  if (count == 0) return std::string(kSummaryWidth, ' ');
  return FormatInteger(count, "####,") +
         (count > 1 ? " Files, OFF-LINE, Using 0 Bytes" : " File,  OFF-LINE, Using 0 Bytes");
}

std::string OnlineSummary(const SubjectEntry& entry) {
  if (!entry.summariesStored) return std::string(kSummaryWidth, '\0');
  return OnlineSummary(entry.onlineFiles, entry.onlineBytes);
}

std::string OfflineSummary(const SubjectEntry& entry) {
  if (!entry.summariesStored) return std::string(kSummaryWidth, '\0');
  return OfflineSummary(entry.offlineFiles);
}

// An entry with files but no stored summaries answers false, in step with OnlineSummary, which
// gives code-0 characters for it.
bool HasOnlineSummary(const SubjectEntry& entry) { return entry.summariesStored && entry.onlineFiles != 0; }

bool HasOfflineSummary(const SubjectEntry& entry) { return entry.summariesStored && entry.offlineFiles != 0; }

}  // namespace catalox

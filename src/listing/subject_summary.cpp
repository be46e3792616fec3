#include "listing/subject_summary.h"

#include "listing/list_model.h"
#include "model/number_format.h"
#include "model/text_layout.h"

namespace catalox {

std::string SubjectTitle(std::int32_t number, std::string_view header) {
  // Four blanks before 1-9, three before 10-99, two before 100-999: the number ends in
  // column 5. A longer number keeps at least one blank before it.
  std::string digits = std::to_string(number);
  const std::size_t blanks = digits.size() < 4 ? 5 - digits.size() : 1;
  return FixedWidth(std::string(blanks, ' ') + digits + " - " + std::string(header), kTitleWidth);
}

std::string OnlineSummary(std::int32_t count, std::int64_t bytes) {
  if (count == 0) return std::string(kSummaryWidth, ' ');
  return FormatInteger(count, "####,") + (count > 1 ? " Files, Using " : " File,  Using ") +
         FormatInteger(bytes, "##########,") + " Bytes";
}

std::string OfflineSummary(std::int32_t count) {
  if (count == 0) return std::string(kSummaryWidth, ' ');
  return FormatInteger(count, "####,") +
         (count > 1 ? " Files, OFF-LINE, Using 0 Bytes" : " File,  OFF-LINE, Using 0 Bytes");
}

bool SummaryStored(std::string_view summary) {
  return summary.find('\0') == std::string_view::npos &&
         summary.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace catalox

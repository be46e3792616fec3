/*
 * Decides whether a file line needs laying out again and words the change for the report. The line
 * is split into fields by its words, laid out from them, and given up as soon as a step shows that
 * it cannot or need not be repaired. The fixed-column reader is the judge twice: on the line as
 * written, and on the new text, which must read as a file line.
 */
#include "fix/line_repair.h"

#include <vector>

#include "check/report_text.h"
#include "listing/line_class.h"
#include "model/dates.h"

namespace catalox {
namespace {

// True when the reader already reads the size (or OFFLINE) and the date as they are written.
bool ReadAsWritten(std::string_view line, const FileFields& fields, const std::string& laidOut) {
  std::int64_t size = 0;
  const LineClass lineClass = ClassifyLine(line, size);
  if (!IsFileLine(lineClass)) return false;
  // Both sides must agree on OFFLINE, and for an online file on the number too: 1234 from the
  // reader against 12345 in the fields means the line needs repair.
  const bool sameSize =
      lineClass == LineClass::OfflineFile ? fields.size.offline : !fields.size.offline && size == fields.size.value;
  return sameSize && FileLineDay(line) == FileLineDay(laidOut);
}

std::string DateSaid(const FileFields& fields, const LineLayout& was, std::string_view laidOut) {
  // Offset 23 is column 24, so the line passed in must already be laid out.
  const std::string_view written = laidOut.substr(23, 8);
  const bool moved = (was.traits & kDateColumns) != 0;
  if (fields.date.text == written) return moved ? "date moved into columns 24-31" : "";
  return "date " + QuotedVisible(fields.date.text) + " written " + QuotedVisible(written) + (moved ? " in columns 24-31" : "");
}

std::string SizeSaid(const FileFields& fields, const LineLayout& was) {
  const SizeWord& size = fields.size;
  if (size.offline) {
    const bool moved = (was.traits & kOfflineColumns) != 0;
    if (size.text != "OFFLINE") return QuotedVisible(size.text) + " written \"OFFLINE\"" + (moved ? " in columns 15-21" : "");
    return moved ? "\"OFFLINE\" moved into columns 15-21" : "";
  }
  const bool moved = (was.traits & kSizeColumns) != 0;
  const std::string digits = std::to_string(size.value);
  // With a word "12,345" of value 12345 the text differs from the digits, so the new spelling is
  // reported; a plain "12345" is mentioned only if it moved.
  if (size.text != digits)
    return "size " + QuotedVisible(size.text) + " written " + QuotedVisible(digits) + (moved ? " ending in column 21" : "");
  return moved ? "size moved to end in column 21" : "";
}

// The description starts at offset 32 of the new line, so one of 2 characters needs 34; a longer
// result means that blanks were added.
std::string Said(std::string_view line, const FileFields& fields, const LineLayout& was, std::string_view laidOut) {
  std::vector<std::string> parts;
  if (was.traits & kIndented)
    parts.push_back("unindented by " + CountOf(static_cast<std::int64_t>(was.indent), "column", "columns"));
  if (was.traits & kOtherOrder) parts.push_back("size put before the date");
  for (std::string part : {SizeSaid(fields, was), DateSaid(fields, was, laidOut)})
    if (!part.empty()) parts.push_back(std::move(part));
  // Blanks at the end where the description is too short for the line to be read as one.
  if (32 + (line.size() - fields.descriptionAt) < laidOut.size()) parts.push_back("filled to 35 characters");
  std::string text = "file line laid out again";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? ": " : ", ") + parts[i];
  return text;
}

}  // namespace

std::optional<FileRepair> RepairFileLine(std::string_view line, const ListLayout& layout) {
  const std::optional<FileFields> fields = ReadFileFields(line);
  // A size after the date is accepted only if the survey found that order in the list.
  if (!fields || (fields->sizeAfterDate && !layout.otherOrder)) return std::nullopt;
  std::optional<std::string> laidOut = LaidOutLine(line, *fields);
  if (!laidOut || ReadAsWritten(line, *fields, *laidOut)) return std::nullopt;
  const LineClass lineClass = ClassifyLine(*laidOut);
  if (!IsFileLine(lineClass)) return std::nullopt;
  const LineLayout was = LayoutOf(line, *fields);
  // Worded before the return statement moves the new text away, since the wording reads the date
  // from it.
  std::string said = Said(line, *fields, was, *laidOut);
  return FileRepair{std::move(*laidOut), lineClass, was, std::move(said)};
}

}  // namespace catalox

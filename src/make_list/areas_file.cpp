#include "make_list/areas_file.h"

#include "check/file_layout.h"
#include "make_list/list_layout.h"
#include "model/cp437.h"
#include "model/text_layout.h"
#include "model/text_lines.h"

namespace catalox {
namespace {

constexpr std::string_view kFieldBlanks = " \t";
constexpr std::string_view kFormText = "is not \"Subject name|directory[|description file]\"";

std::string_view TrimField(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kFieldBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kFieldBlanks) - first + 1);
}

// The fields of a line as written, blanks included.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t bar = line.find('|', start);
    fields.push_back(line.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) return fields;
    start = bar + 1;
  }
}

// The subject name in code page 437, control codes as blanks and blanks at its ends
// removed. It is converted first, so that a character the conversion drops (a byte-order
// mark) leaves no blank at an end.
std::string SubjectName(std::string_view field, bool utf8) {
  std::string name = utf8 ? Utf8ToCp437(field) : std::string(field);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return std::string(TrimBlanks(name));
}

bool Skipped(std::string_view line) {
  const std::string_view text = TrimField(line);
  return text.empty() || text.starts_with(';') || text.starts_with('#');
}

// The area of one line, or the reason it is none.
std::string ReadArea(std::string_view line, bool utf8, AreaEntry& area) {
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() < 2) return "the line has no \"|\": it " + std::string(kFormText);
  if (fields.size() > 3) return "the line has more than three fields: it " + std::string(kFormText);
  area.subject = SubjectName(fields[0], utf8);
  area.directory = TrimField(fields[1]);
  if (fields.size() == 3) area.descriptionFile = TrimField(fields[2]);
  if (TrimField(fields[0]).empty()) return "the subject name is empty";
  if (area.subject.empty()) return "the subject name has no character to show (only blanks and control codes)";
  // A header that looks like a file line is one that the list check reports.
  bool cut = false;
  if (const ListLine header = SubjectHeaderLine(area.subject, cut);
      MissedFileLayout(header.text, LineClass::SubjectHeader))
    return "the subject name \"" + Cp437ToUtf8(area.subject) +
           "\" reads like a file line (a name, a size and a date), which its header must not";
  if (area.directory.empty()) return "the directory is empty";
  if (fields.size() == 3 && area.descriptionFile.empty()) return "the description file's name is empty";
  return {};
}

}  // namespace

AreasFile ParseAreasFile(std::string_view bytes) {
  AreasFile result;
  const bool utf8 = IsUtf8Text(bytes);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  int lineNumber = 0;
  for (const std::string& line : TextLines(bytes)) {
    ++lineNumber;
    if (Skipped(line)) continue;
    AreaEntry area;
    area.lineNumber = lineNumber;
    if (std::string error = ReadArea(line, utf8, area); !error.empty())
      result.errors.push_back({lineNumber, std::move(error)});
    else
      result.areas.push_back(std::move(area));
  }
  return result;
}

}  // namespace catalox

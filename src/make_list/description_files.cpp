/*
 * Turns the raw bytes of a FILES.BBS, a DESCRIPT.ION or a lone description text into names and
 * description lines. The three readers share one path: PrepareText cuts the bytes and tells their
 * encoding, TextLines breaks them up, a splitter takes the name off where there is one, and
 * Cp437Line trims and converts the description. Names skip that last step and keep the bytes of
 * the file. Nothing is kept between calls; ReadFilesBbs alone carries a flag from line to line.
 */
#include "make_list/description_files.h"

#include "model/cp437.h"
#include "model/text_lines.h"

namespace catalox {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Characters that no DOS file name holds.
constexpr std::string_view kNotInNames = "\"*+,/:;<=>?[\\]|";
// The end of a multi-line description in DESCRIPT.ION, and its line separator.
constexpr std::string_view kMultiLineEnd = "\x04\xC2";
constexpr std::string_view kLineSeparator = "\\n";

// The text up to a Ctrl-Z, without a byte-order mark, and whether it is UTF-8.
struct DescriptionText {
  std::string_view text;
  bool utf8 = false;
};

DescriptionText PrepareText(std::string_view bytes) {
  // Cut first, so that bytes after the Ctrl-Z have no say in whether the text counts as UTF-8.
  // Without a Ctrl-Z, find gives npos and the whole text stays.
  bytes = bytes.substr(0, bytes.find(kCtrlZ));
  const bool utf8 = IsUtf8Text(bytes);
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return {bytes, utf8};
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Cp437Line(std::string_view text, bool utf8) {
  const std::string_view trimmed = Trim(text);
  // Trimmed again after the conversion, which can drop a character such as a byte-order mark and
  // so bare a blank at an end.
  return utf8 ? std::string(Trim(Utf8ToCp437(trimmed))) : std::string(trimmed);
}

// A line cut at its first blank or tab: the word and the rest.
struct Split {
  std::string_view word;
  std::string_view rest;
};

Split SplitWord(std::string_view line) {
  const std::size_t end = line.find_first_of(kBlanks);
  if (end == std::string_view::npos) return {line, {}};
  return {line.substr(0, end), line.substr(end)};
}

bool ContinuesAbove(std::string_view line) {
  // front() needs a line that is not empty; ReadFilesBbs skips blank lines before it asks.
  const char first = line.front();
  return first == ' ' || first == '\t' || first == '+' || first == '|';
}

// A continuation line's text: the blanks, one "+" or "|" mark and the blanks after it removed.
std::string_view ContinuationText(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.starts_with('+') || text.starts_with('|')) text.remove_prefix(1);
  return Trim(text);
}

// A DESCRIPT.ION line's name and the description after it.
Split SplitDescriptIonLine(std::string_view line) {
  if (!line.starts_with('"')) return SplitWord(line);
  const std::size_t close = line.find('"', 1);
  // Without a closing quote the rest of the line is the name and there is no description.
  if (close == std::string_view::npos) return {line.substr(1), {}};
  return {line.substr(1, close - 1), line.substr(close + 1)};
}

std::vector<std::string> DescriptIonLines(std::string_view description, bool utf8) {
  std::vector<std::string> lines;
  if (!description.ends_with(kMultiLineEnd)) {
    lines.push_back(Cp437Line(description, utf8));
    return lines;
  }
  description.remove_suffix(kMultiLineEnd.size());
  for (std::size_t start = 0;;) {
    const std::size_t end = description.find(kLineSeparator, start);
    // For the last piece end is npos, and end - start is still at least the length left, so substr
    // takes all of it.
    lines.push_back(Cp437Line(description.substr(start, end - start), utf8));
    if (end == std::string_view::npos) return lines;
    start = end + kLineSeparator.size();
  }
}

}  // namespace

bool LooksLikeFileName(std::string_view word) {
  // The search for the dot starts at index 1: "A.B" passes, while ".BBS" and "README" do not.
  if (word.size() < 2 || word.find('.', 1) == std::string_view::npos) return false;
  for (const char c : word)
    if (static_cast<unsigned char>(c) < 32 || kNotInNames.find(c) != std::string_view::npos) return false;
  return true;
}

std::vector<DescribedFile> ReadFilesBbs(std::string_view bytes) {
  const DescriptionText text = PrepareText(bytes);
  std::vector<DescribedFile> files;
  bool continuing = false;  // a continuation line belongs to files.back()
  for (const std::string& line : TextLines(text.text)) {
    if (Trim(line).empty()) continue;
    if (ContinuesAbove(line)) {
      const std::string_view more = ContinuationText(line);
      if (continuing && !more.empty()) files.back().lines.push_back(Cp437Line(more, text.utf8));
      continue;
    }
    const Split split = SplitWord(line);
    continuing = line.front() != '-' && line.front() != ';' && LooksLikeFileName(split.word);
    if (!continuing) continue;
    DescribedFile& file = files.emplace_back();
    file.name = split.word;
    if (const std::string first = Cp437Line(split.rest, text.utf8); !first.empty())
      file.lines.push_back(first);
  }
  return files;
}

std::vector<DescribedFile> ReadDescriptIon(std::string_view bytes) {
  const DescriptionText text = PrepareText(bytes);
  std::vector<DescribedFile> files;
  for (const std::string& line : TextLines(text.text)) {
    const Split split = SplitDescriptIonLine(line);
    // A line that is empty or starts with a blank gives an empty word here and is passed over.
    if (Trim(split.word).empty()) continue;
    DescribedFile& file = files.emplace_back();
    file.name = split.word;
    // The blanks come off before the end mark is looked for, since ends_with would miss a mark
    // followed by one.
    for (std::string& piece : DescriptIonLines(Trim(split.rest), text.utf8))
      if (!piece.empty()) file.lines.push_back(std::move(piece));
  }
  return files;
}

std::vector<std::string> DescriptionLines(std::string_view bytes) {
  const DescriptionText text = PrepareText(bytes);
  std::vector<std::string> lines;
  // Empty lines stay as empty strings, unlike in the two readers above.
  for (const std::string& line : TextLines(text.text)) lines.push_back(Cp437Line(line, text.utf8));
  return lines;
}

}  // namespace catalox

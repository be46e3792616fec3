/*
 * Builds subjects and files from the reading's tables and from raw list lines, and matches recent
 * uploads to the subjects they stand in. RecentUploads sorts pointers and indices, not the table,
 * so the table must not be reordered or moved while it is in use. Find turns a line into a range
 * of the order by line, Note gives a subject to one upload of that range, and Subject reads it
 * back. A file's texts are views, good only as long as the line they were cut from.
 */
#include "catalogue/catalogue_input.h"

#include <algorithm>
#include <array>

#include "listing/line_class.h"
#include "listing/subject_summary.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The header line of a title: what follows the number and " - ".
std::string_view TitleName(std::string_view title) {
  // The first separator counts, so "12 - Disk - Tools" gives "Disk - Tools"; a title without one
  // gives an empty name.
  const std::size_t dash = title.find(" - ");
  return dash == std::string_view::npos ? std::string_view{} : title.substr(dash + 3);
}

// Byte by byte as unsigned values, as the bulletins' sorts compare text keys.
bool TextBefore(std::string_view a, std::string_view b) {
  // Where char is signed, byte 200 would count as -56 and sort before "A" (65).
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// A negative count gives 0, and a count above the table's size is cut to that size, so the result
// can bound an index.
std::size_t UploadsInUse(const ListTables& tables) {
  return std::min(static_cast<std::size_t>(std::max(tables.totals.uploadCount, 0)), tables.uploads.size());
}

}  // namespace

CatalogueSubject TableSubject(const ListTables& tables, std::int32_t number) {
  CatalogueSubject subject;
  subject.number = number;
  // Number 0 needs the first test: it would pass the size test, and then number - 1 would index
  // far outside the table.
  if (number < 1 || static_cast<std::size_t>(number) > tables.subjects.size()) return subject;
  const SubjectEntry& entry = tables.subjects[static_cast<std::size_t>(number - 1)];
  subject.name = std::string(TrimBlanks(TitleName(SubjectTitle(entry))));
  subject.counted = entry.summariesStored;
  if (HasOnlineSummary(entry)) {
    subject.online = entry.onlineFiles;
    subject.bytes = entry.onlineBytes;
  }
  if (HasOfflineSummary(entry)) subject.offline = entry.offlineFiles;
  return subject;
}

std::int32_t TableSubjectCount(const ListTables& tables) {
  return std::min(tables.totals.subjectCount, static_cast<std::int32_t>(tables.subjects.size()));
}

std::string_view FileDescription(std::string_view line) {
  return TrimRightBlanks(line.size() > 32 ? line.substr(32) : std::string_view{});
}

std::string_view ContinuationText(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  // One marker at most is taken off: "| + text" gives "+ text".
  if (text.starts_with('|') || text.starts_with('+')) text = TrimBlanks(text.substr(1));
  return text;
}

bool RecentDay(std::int32_t day, const Settings& settings) {
  // Both ends count: with cutoff 100 and today 107, days 100 to 108 are recent.
  return day >= settings.cutoffDay && day <= settings.todayDay + 1;
}

CatalogueFile UploadFile(const UploadEntry& entry) {
  // The day comes from the entry, but the size is worked out again from the line.
  const std::string_view line = TrimRightBlanks(entry.line);
  CatalogueFile file;
  file.name = TrimBlanks(Columns(line, 1, 12));
  file.size = FileLineSize(line);
  file.dayNumber = entry.dayNumber;
  file.dateText = Columns(line, 24, 31);
  file.description = FileDescription(line);
  file.recent = true;
  return file;
}

CatalogueFile FileOnLine(std::string_view line, LineClass lineClass, std::int64_t size, const Settings& settings) {
  CatalogueFile file;
  file.name = TrimBlanks(Columns(line, 1, 12));
  file.offline = lineClass == LineClass::OfflineFile;
  file.size = file.offline ? 0 : size;
  file.dateText = Columns(line, 24, 31);
  file.dayNumber = FileLineDay(line);
  file.description = FileDescription(line);
  file.recent = !file.offline && RecentDay(file.dayNumber, settings);
  return file;
}

RecentUploads::RecentUploads(const ListTables& tables) : tables_(tables) {
  const std::size_t used = UploadsInUse(tables);
  byDate_.reserve(used);
  for (std::size_t i = 0; i < used; ++i) byDate_.push_back(&tables.uploads[i]);
  // Stable, so uploads of the same day and name key keep their table order.
  std::stable_sort(byDate_.begin(), byDate_.end(), [](const UploadEntry* a, const UploadEntry* b) {
    if (a->dayNumber != b->dayNumber) return a->dayNumber > b->dayNumber;
    return TextBefore(a->nameKey, b->nameKey);
  });
  byLine_.resize(used);
  for (std::size_t i = 0; i < used; ++i) byLine_[i] = static_cast<std::uint32_t>(i);
  // Stable here too: uploads with the same line stay in table order, which is the order in which
  // Note serves them.
  std::stable_sort(byLine_.begin(), byLine_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return TextBefore(tables.uploads[a].line, tables.uploads[b].line);
  });
  // Not 0, which is a subject that Note may be given: -1 alone marks an upload as still waiting.
  subjects_.assign(used, -1);
}

RecentUploads::SameLine RecentUploads::Find(std::string_view line) const {
  // The line as the table holds it: its first 80 characters, blanks after a shorter one.
  std::array<char, kUploadLineWidth> held;
  held.fill(' ');
  const std::string_view cut = line.substr(0, kUploadLineWidth);
  std::copy(cut.begin(), cut.end(), held.begin());
  const std::string_view key(held.data(), held.size());
  const auto lineOf = [&](std::uint32_t i) -> std::string_view { return tables_.uploads[i].line; };
  // The two searches bound the run of equal lines, its end excluded: for lines A, B, B, C the key
  // B gives 1 to 3. With no match both stop at the same place, and Note does nothing with the
  // empty range.
  const auto first = std::lower_bound(byLine_.begin(), byLine_.end(), key, [&](std::uint32_t i, std::string_view k) {
    return TextBefore(lineOf(i), k);
  });
  const auto last = std::upper_bound(first, byLine_.end(), key, [&](std::string_view k, std::uint32_t i) {
    return TextBefore(k, lineOf(i));
  });
  return {static_cast<std::uint32_t>(first - byLine_.begin()), static_cast<std::uint32_t>(last - byLine_.begin())};
}

void RecentUploads::Note(SameLine uploads, std::int32_t subject) {
  // Uploads of the same line get their subjects in turn, so those given one lead the run.
  const auto first = byLine_.begin() + uploads.first;
  const auto last = byLine_.begin() + uploads.end;
  // With subjects 4, -1, -1 in the run, the second upload is next. Once all have one, a further
  // line of the same text changes nothing.
  const auto free = std::partition_point(first, last, [&](std::uint32_t i) { return subjects_[i] >= 0; });
  if (free != last) subjects_[*free] = subject;
}

std::int32_t RecentUploads::Subject(const UploadEntry& upload) const {
  // The index comes from the address, so the upload must be the table's own element, not a copy.
  // An entry past those in use gives 0, as does one still at -1.
  const auto index = static_cast<std::size_t>(&upload - tables_.uploads.data());
  return index < subjects_.size() ? std::max(subjects_[index], 0) : 0;
}

bool CatalogueFormatter::AppendInSlices(std::string& out, std::string_view text,
                                        void (*append)(std::string&, std::string_view)) const {
  // Each byte of code page 437 is converted and escaped by itself, so a text can be cut anywhere.
  constexpr std::size_t kSlice = 16 * 1024;
  // A text of 40000 bytes goes out as two slices of 16384, each reported, and a last 7232 that is
  // appended but left for the caller to report. A text of exactly 16384 is not sliced.
  const bool sliced = text.size() > kSlice;
  while (text.size() > kSlice) {
    append(out, text.substr(0, kSlice));
    text.remove_prefix(kSlice);
    PieceDone();
  }
  append(out, text);
  return sliced;
}

}  // namespace catalox

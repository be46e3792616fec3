#include "catalogue/catalogue_input.h"

#include <algorithm>

#include "listing/line_class.h"
#include "listing/subject_summary.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// The header line of a title: what follows the number and " - ".
std::string_view TitleName(std::string_view title) {
  const std::size_t dash = title.find(" - ");
  return dash == std::string_view::npos ? std::string_view{} : title.substr(dash + 3);
}

// From the cutoff to tomorrow, as the reading counts recent uploads.
bool RecentDay(std::int32_t day, const Settings& settings) {
  return day >= settings.cutoffDay && day <= settings.todayDay + 1;
}

}  // namespace

CatalogueSubject TableSubject(const ListTables& tables, std::int32_t number) {
  CatalogueSubject subject;
  subject.number = number;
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

std::vector<const UploadEntry*> RecentUploadsByDate(const ListTables& tables) {
  std::vector<const UploadEntry*> uploads;
  const std::size_t used = std::min(static_cast<std::size_t>(std::max(tables.totals.uploadCount, 0)),
                                    tables.uploads.size());
  for (std::size_t i = 0; i < used; ++i) uploads.push_back(&tables.uploads[i]);
  std::stable_sort(uploads.begin(), uploads.end(), [](const UploadEntry* a, const UploadEntry* b) {
    if (a->dayNumber != b->dayNumber) return a->dayNumber > b->dayNumber;
    // Byte by byte as unsigned values, as the bulletin's sort compares text keys.
    return std::lexicographical_compare(
        a->nameKey.begin(), a->nameKey.end(), b->nameKey.begin(), b->nameKey.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  return uploads;
}

std::string_view FileDescription(std::string_view line) {
  return TrimRightBlanks(line.size() > 32 ? line.substr(32) : std::string_view{});
}

CatalogueFile UploadFile(const UploadEntry& entry) {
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

CatalogueFile FileOnLine(std::string_view line, LineClass lineClass, const Settings& settings) {
  CatalogueFile file;
  file.name = TrimBlanks(Columns(line, 1, 12));
  file.offline = lineClass == LineClass::OfflineFile;
  file.size = file.offline ? 0 : FileLineSize(line);
  file.dateText = Columns(line, 24, 31);
  file.dayNumber = FileLineDay(line);
  file.description = FileDescription(line);
  file.recent = !file.offline && RecentDay(file.dayNumber, settings);
  return file;
}

}  // namespace catalox

/*
 * Turns the lines of the list into nested begin and end calls on the formatter, keeping only the
 * open subject and a few flags between lines. Line needs the lines in list order, and Finish must
 * follow the last one, or the ends still due are not sent. The subject's number doubles as the
 * header counter: it outlives the subject's end and picks the next table entry.
 */
#include "catalogue/catalogue_feed.h"

#include "listing/line_class.h"
#include "model/text_layout.h"

namespace catalox {

CatalogueFeed::CatalogueFeed(const CatalogueHead& head, CatalogueFormatter& formatter, RecentUploads& uploads)
    : head_(head), formatter_(formatter), uploads_(uploads), told_(&uploads) {}

CatalogueFeed::CatalogueFeed(const CatalogueHead& head, CatalogueFormatter& formatter, const RecentUploads& uploads,
                             std::vector<NotedUpload>& notes, std::int32_t subjectsBefore)
    : head_(head), formatter_(formatter), uploads_(uploads), notes_(&notes) {
  // With 5 headers before the piece, its first header takes entry 6 of the table.
  subject_.number = subjectsBefore;
}

void CatalogueFeed::Line(std::string_view line) {
  std::int64_t size = 0;
  const LineClass lineClass = ClassifyLine(line, size);
  if (lineClass == LineClass::ContinuationLine) {
    if (fileOpen_) formatter_.FileContinued(TrimBlanks(line), ContinuationText(line));
    return;
  }
  // A blank line ends the file too, so a continuation line after it is dropped.
  EndFile();
  switch (lineClass) {
    case LineClass::SubjectHeader:
      EndSubject();
      subject_ = TableSubject(head_.tables, subject_.number + 1);
      subject_.name = std::string(TrimBlanks(line));
      formatter_.SubjectBegin(subject_);
      subjectOpen_ = true;
      subjectFiles_ = subjectClosed_ = false;
      break;
    case LineClass::OnlineFile:
    case LineClass::OfflineFile: {
      const CatalogueFile file = FileOnLine(line, lineClass, size, head_.settings);
      // Stands before the test for an open subject, so an upload above the first header is still
      // told, with subject 0.
      if (lineClass == LineClass::OnlineFile && RecentDay(file.dayNumber, head_.settings))
        Noted(line, subjectOpen_ ? subject_.number : 0);
      if (!subjectOpen_) break;
      formatter_.FileBegin(file);
      fileOpen_ = subjectFiles_ = true;
      break;
    }
    case LineClass::BlankLine: subjectClosed_ = subjectOpen_; break;
    default: break;
  }
}

void CatalogueFeed::Noted(std::string_view line, std::int32_t subject) {
  const RecentUploads::SameLine found = uploads_.Find(line);
  if (told_ != nullptr) {
    told_->Note(found, subject);
  } else if (found.first != found.end) {
    // Holds indices, not text, so the note stays good once the line is gone.
    notes_->push_back({found, subject});
  }
}

void CatalogueFeed::Finish() {
  EndFile();
  EndSubject();
}

void CatalogueFeed::EndFile() {
  if (!fileOpen_) return;
  fileOpen_ = false;
  formatter_.FileEnd();
}

void CatalogueFeed::EndSubject() {
  if (!subjectOpen_) return;
  subjectOpen_ = false;
  // The reading stores no summaries for a subject of no files, but a blank line closes it.
  if (!subjectFiles_ && subjectClosed_) subject_.counted = true;
  formatter_.SubjectEnd(subject_);
}

}  // namespace catalox

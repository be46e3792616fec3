#include "catalogue/catalogue_feed.h"

#include "listing/line_class.h"
#include "model/text_layout.h"

namespace catalox {

CatalogueFeed::CatalogueFeed(const CatalogueHead& head, CatalogueFormatter& formatter)
    : head_(head), formatter_(formatter) {}

void CatalogueFeed::Line(std::string_view line) {
  const LineClass lineClass = ClassifyLine(line);
  if (lineClass == LineClass::ContinuationLine) {
    if (filePending_) {
      description_ += '\n';
      description_ += TrimBlanks(line);
    }
    return;
  }
  FlushFile();
  switch (lineClass) {
    case LineClass::SubjectHeader: {
      EndSubject();
      ++subject_;
      CatalogueSubject subject = TableSubject(head_.tables, subject_);
      subject.name = std::string(TrimBlanks(line));
      formatter_.SubjectBegin(subject);
      subjectOpen_ = true;
      break;
    }
    case LineClass::OnlineFile:
    case LineClass::OfflineFile:
      if (!subjectOpen_) break;
      filePending_ = true;
      fileClass_ = lineClass;
      fileLine_.assign(line);
      description_.assign(FileDescription(fileLine_));
      break;
    default: break;
  }
}

void CatalogueFeed::Finish() {
  FlushFile();
  EndSubject();
}

void CatalogueFeed::FlushFile() {
  if (!filePending_) return;
  filePending_ = false;
  CatalogueFile file = FileOnLine(fileLine_, fileClass_, head_.settings);
  file.description = description_;
  formatter_.File(file);
}

void CatalogueFeed::EndSubject() {
  if (!subjectOpen_) return;
  subjectOpen_ = false;
  formatter_.SubjectEnd();
}

}  // namespace catalox

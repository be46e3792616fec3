// What the catalogue is made of: the reading pass's statistics and tables for its head, the
// index and the recent uploads, and the list's files one subject at a time from a second
// pass over the list. The page and the document are formatters of this input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/list_model.h"
#include "model/host.h"

namespace catalox {

// The reading pass's results and the settings, as the catalogue's head shows them.
struct CatalogueHead {
  const Settings& settings;
  const ListTables& tables;
  DateTime compiled;
};

// A subject and the figures that its stored summaries show. A subject that no blank line
// closes has none stored: it is shown without figures, as the bulletins show it.
struct CatalogueSubject {
  std::int32_t number = 0;
  std::string name;  // the header line without its end blanks, code page 437
  bool counted = false;  // its summaries were stored
  std::int32_t online = 0;
  std::int32_t offline = 0;
  std::int64_t bytes = 0;
};

// One file of the list. Texts are code page 437, views into the line being handled.
struct CatalogueFile {
  std::string_view name;         // columns 1-12 without end blanks
  std::int64_t size = 0;         // on-line files only
  bool offline = false;
  std::int32_t dayNumber = 0;    // kInvalidDay when columns 24-31 are not a date
  std::string_view dateText;     // columns 24-31 as written
  std::string_view description;  // from column 33, continuation lines joined by "\n"
  bool recent = false;           // an on-line file uploaded within the configured days
};

// Subject n of the reading pass's table (from 1); a subject the table does not hold gives
// its number and zeros.
CatalogueSubject TableSubject(const ListTables& tables, std::int32_t number);

// The number of subjects the table holds: subjectCount, or fewer when the table is smaller.
std::int32_t TableSubjectCount(const ListTables& tables);

// The recent uploads as the by-date bulletin orders them: newest first, then by the name
// key's bytes; the table itself is left as it is.
std::vector<const UploadEntry*> RecentUploadsByDate(const ListTables& tables);

// An upload entry as a file: its line is the file line cut to 80 characters.
CatalogueFile UploadFile(const UploadEntry& entry);

// The description on a file line: from column 33, without end blanks.
std::string_view FileDescription(std::string_view line);

// The file on a file line, without continuation lines; `recent` by the settings' days.
CatalogueFile FileOnLine(std::string_view line, LineClass lineClass, const Settings& settings);

// The receiver of the catalogue's input: Begin, then each subject with its files in list
// order, then End. Implementations append their bytes to an output text, lines ended by
// "\n", and report each piece they finish (a row, a line of a description), so that the
// text made so far can be passed on: the catalogue of a long list is never held whole.
class CatalogueFormatter {
 public:
  virtual ~CatalogueFormatter() = default;
  void OnPiece(std::function<void()> pieceDone) { pieceDone_ = std::move(pieceDone); }
  virtual void Begin(const CatalogueHead& head) = 0;
  virtual void SubjectBegin(const CatalogueSubject& subject) = 0;
  virtual void File(const CatalogueFile& file) = 0;
  virtual void SubjectEnd() = 0;
  virtual void End(const CatalogueHead& head) = 0;

 protected:
  void PieceDone() const {
    if (pieceDone_) pieceDone_();
  }

 private:
  std::function<void()> pieceDone_;
};

}  // namespace catalox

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

// A subject and the figures that the list gives it: those of its summaries, which the reading
// stores when a blank line closes its files, or zeros when a blank line closes a subject of
// no files. A subject that no blank line closes has no figures: it is shown without them, as
// the bulletins show it.
struct CatalogueSubject {
  std::int32_t number = 0;
  std::string name;  // the header line without its end blanks, code page 437
  bool counted = false;  // the list gives its figures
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
  std::string_view description;  // from column 33, without end blanks: its first line
  bool recent = false;           // an on-line file uploaded within the configured days
};

// Subject n of the reading pass's table (from 1); a subject the table does not hold gives
// its number and zeros.
CatalogueSubject TableSubject(const ListTables& tables, std::int32_t number);

// The number of subjects the table holds: subjectCount, or fewer when the table is smaller.
std::int32_t TableSubjectCount(const ListTables& tables);

// An upload entry as a file: its line is the file line cut to 80 characters.
CatalogueFile UploadFile(const UploadEntry& entry);

// The description on a file line: from column 33, without end blanks.
std::string_view FileDescription(std::string_view line);

// What a continuation line adds to its file's description: the line without the blanks
// around it and without a leading "|" or "+" marker and the blanks after that.
std::string_view ContinuationText(std::string_view line);

// True for an on-line day from the settings' cutoff to tomorrow, as the reading counts
// recent uploads.
bool RecentDay(std::int32_t day, const Settings& settings);

// The file on a file line, without continuation lines, of the class and size (of an on-line
// file) that ClassifyLine gives; `recent` by the settings' days.
CatalogueFile FileOnLine(std::string_view line, LineClass lineClass, std::int64_t size, const Settings& settings);

// The recent uploads as the by-date bulletin orders them (newest first, then by the name
// key's bytes; the table itself is left as it is), each with the subject it stands in. The
// table holds no subjects, and the bulletins may have sorted it: the pass over the list
// tells each upload's line with its subject, and the upload of the same line gets it.
class RecentUploads {
 public:
  // The uploads of the table that have the same line: a range of them in the order by line.
  struct SameLine {
    std::uint32_t first = 0;
    std::uint32_t end = 0;
  };

  explicit RecentUploads(const ListTables& tables);
  // An on-line file line of a recent day, in subject n (0 above the first header).
  void Note(std::string_view line, std::int32_t subject) { Note(Find(line), subject); }
  // The same in two steps: the uploads of the line (a lookup that may run on several threads
  // at once), and the subject given to the first of them without one.
  SameLine Find(std::string_view line) const;
  void Note(SameLine uploads, std::int32_t subject);
  const std::vector<const UploadEntry*>& ByDate() const { return byDate_; }
  // The subject of an upload of the table; 0 when no line of the pass gave it one.
  std::int32_t Subject(const UploadEntry& upload) const;

 private:
  const ListTables& tables_;
  std::vector<const UploadEntry*> byDate_;
  std::vector<std::uint32_t> byLine_;  // indices of the uploads in use, ordered by their line
  std::vector<std::int32_t> subjects_;  // by index; -1 until noted
};

// A recent upload met by a reading of a piece of the list, noted to be told to RecentUploads
// once the pieces before it have told theirs.
struct NotedUpload {
  RecentUploads::SameLine uploads;
  std::int32_t subject = 0;
};

// The receiver of the catalogue's input: Begin; then each subject in list order, with each
// of its files as FileBegin, a FileContinued for each of its continuation lines and FileEnd;
// then End. Implementations append their bytes to an output text, lines ended by "\n", and
// report each piece they finish (a row, a slice of a long text), so that the text made so
// far can be passed on: neither the catalogue of a long list nor a long line's text is held
// whole.
class CatalogueFormatter {
 public:
  virtual ~CatalogueFormatter() = default;
  void OnPiece(std::function<void()> pieceDone) { pieceDone_ = std::move(pieceDone); }
  virtual void Begin(const CatalogueHead& head) = 0;
  // For a formatter whose text follows that of others, which began `subjects` subjects (a
  // formatter of a piece of the list, or the one that ends the catalogue after the pieces):
  // it goes on from there instead of from Begin.
  virtual void TakeUpAfter(std::int32_t subjects) { static_cast<void>(subjects); }
  // The subject's number and name; its figures come with SubjectEnd.
  virtual void SubjectBegin(const CatalogueSubject& subject) = 0;
  virtual void FileBegin(const CatalogueFile& file) = 0;
  // A continuation line of the file begun last: the line without the blanks around it, and
  // its text (ContinuationText), which is joined to the description after one blank.
  virtual void FileContinued(std::string_view line, std::string_view text) = 0;
  virtual void FileEnd() = 0;
  // The subject with its figures as the list gives them.
  virtual void SubjectEnd(const CatalogueSubject& subject) = 0;
  virtual void End(const CatalogueHead& head, const RecentUploads& uploads) = 0;

 protected:
  void PieceDone() const {
    if (pieceDone_) pieceDone_();
  }
  // Appends the text through `append` in slices, each reported as a piece, so that the
  // output of a long text never grows far past the size at which it is passed on. False
  // when the text was short enough to be appended whole, with no piece reported.
  bool AppendInSlices(std::string& out, std::string_view text,
                      void (*append)(std::string&, std::string_view)) const;

 private:
  std::function<void()> pieceDone_;
};

}  // namespace catalox

/*
 * Writes a JSON document directly into a string as calls arrive: Begin leaves the subjects array
 * open, SubjectBegin and SubjectEnd enclose an object for each subject with its files, and End
 * closes the array and adds the recent uploads. Because no call tells whether another item
 * follows, commas go in front of an item, steered by firstSubject_ and firstFile_. FileBegin
 * leaves the description's string open so that FileContinued can extend it, and FileEnd has to
 * close it. PieceDone is called only between finished items, never while firstAt_ is still needed.
 */
#include "catalogue/json_catalogue.h"

#include <charconv>

#include "catalogue/catalogue_text.h"
#include "model/dates.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using namespace std::string_view_literals;

// The key goes out unescaped, so it must hold nothing that JSON would need escaped.
void Key(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\": ";
}

// Members of whole numbers, each followed by ", ".
void Numbers(std::string& out,
             std::initializer_list<std::pair<std::string_view, std::int64_t>> members) {
  for (const auto& [key, value] : members) {
    Key(out, key);
    out += std::to_string(value);
    out += ", ";
  }
}

// Text already in its JSON form.
void AppendText(std::string& out, std::string_view json) { out += json; }

// A file object up to its description's text, left open for the description: the date as a
// string, or null.
void OpenFileObject(std::string& out, const CatalogueFile& file, bool withListFields) {
  TextPieces object(out);
  object << R"({"name": )"sv;
  AddJsonString(object, file.name);
  object << R"(, "size": )"sv;
  if (file.offline) {
    object << "null"sv;
  } else {
    // A 64-bit number takes at most 20 characters with its sign, so 24 are enough.
    object.Put(24, [&](char* to) { return static_cast<std::size_t>(std::to_chars(to, to + 24, file.size).ptr - to); });
  }
  if (withListFields) object << (file.offline ? R"(, "offline": true)"sv : R"(, "offline": false)"sv);
  object << R"(, "date": )"sv;
  // The date is written one place in, leaving room for its quotes: a date of 10 characters gets
  // them at 0 and 11, and 12 is returned. A day without a date returns 0, which chooses null
  // below.
  if (object.Put(kIsoDateSize + 2, [&](char* to) {
        const std::size_t date = WriteIsoDate(to + 1, file.dayNumber);
        to[0] = to[date + 1] = '"';
        return date == 0 ? 0 : date + 2;
      }) == 0)
    object << "null"sv;
  object << R"(, "description": ")"sv;
}

void Totals(std::string& out, const ListTotals& t) {
  out += "  ";
  Key(out, "totals");
  out += '{';
  Numbers(out, {{"subjects", t.subjectCount},
                {"files", t.fileCount},
                {"onlineFiles", t.onlineCount},
                {"offlineFiles", t.offlineCount},
                {"bytes", t.totalBytes},
                {"databaseBytes", t.databaseBytes}});
  // Written apart from the others because Numbers puts ", " after each member, and JSON allows no
  // comma before the closing brace.
  Key(out, "recentUploads");
  out += std::to_string(t.uploadCount) + "},\n";
}

}  // namespace

void JsonCatalogue::Begin(const CatalogueHead& head) {
  out_ += "{\n  ";
  Key(out_, "format");
  out_ += "\"catalox-catalogue\",\n  ";
  Key(out_, "version");
  out_ += "1,\n  ";
  Key(out_, "headings");
  out_ += '[';
  AppendJsonString(out_, TrimBlanks(head.settings.headerLine1));
  out_ += ", ";
  AppendJsonString(out_, TrimBlanks(head.settings.headerLine2));
  out_ += "],\n  ";
  Key(out_, "compiled");
  out_ += '"' + IsoDateTime(head.compiled) + '"';
  out_ += ",\n  ";
  Key(out_, "recentDays");
  out_ += std::to_string(head.settings.uploadDays) + ",\n";
  Totals(out_, head.tables.totals);
  out_ += "  ";
  Key(out_, "subjects");
  out_ += '[';
}

void JsonCatalogue::SubjectBegin(const CatalogueSubject& subject) {
  out_ += firstSubject_ ? "\n    {" : ",\n    {";
  firstSubject_ = false;
  firstFile_ = true;
  Numbers(out_, {{"number", subject.number}});
  Key(out_, "name");
  AppendJsonString(out_, subject.name);
  out_ += ", ";
  Key(out_, "files");
  out_ += '[';
}

void JsonCatalogue::FileBegin(const CatalogueFile& file) {
  out_ += firstFile_ ? "\n      " : ",\n      ";
  firstFile_ = false;
  OpenFileObject(out_, file, true);
  // Taken once the opening quote is written, so it is the index where the description's own text
  // begins.
  firstAt_ = out_.size();
  // A first line long enough to be passed on in pieces is kept as it is instead.
  firstKept_.clear();
  if (AppendInSlices(out_, file.description, AppendJsonStringText)) firstKept_.assign(file.description);
  descriptionEmpty_ = file.description.empty();
  recent_ = file.recent;
  continued_ = false;
}

void JsonCatalogue::FileContinued(std::string_view line, std::string_view text) {
  if (!continued_) {
    // The first line as written, from the text made for the description: nothing has been
    // passed on since.
    continued_ = true;
    // This must come before the new text is added below, or the copy from firstAt_ to the end of
    // the output would take in the second line too. An empty first line also leaves firstKept_
    // empty and is copied correctly as nothing.
    lines_.clear();
    if (firstKept_.empty())
      lines_.append(out_, firstAt_, std::string::npos);
    else
      AppendJsonStringText(lines_, firstKept_);
    // Ends are offsets into lines_, each also the next line's start: "AB" followed by " CD" gives
    // "AB CD" with the ends 2 and 5.
    lineEnds_.assign(1, lines_.size());
  }
  AppendJsonStringText(lines_, line);
  lineEnds_.push_back(lines_.size());
  // A continuation without text keeps its place in lines_ but adds nothing to the description, not
  // even a joining blank.
  if (text.empty()) return;
  if (!descriptionEmpty_) out_ += ' ';
  AppendInSlices(out_, text, AppendJsonStringText);
  descriptionEmpty_ = false;
}

void JsonCatalogue::FileEnd() {
  // A description of one line is that line as written: it is not written twice.
  if (continued_) {
    out_ += R"(", "lines": [)"sv;
    for (std::size_t i = 0, start = 0; i < lineEnds_.size(); start = lineEnds_[i++]) {
      if (i > 0) out_ += ", "sv;
      out_ += '"';
      // The kept lines are escaped already; escaping them again would double their backslashes.
      AppendInSlices(out_, std::string_view(lines_).substr(start, lineEnds_[i] - start), AppendText);
      out_ += '"';
    }
    out_ += ']';
    out_ += recent_ ? R"(, "recent": true})"sv : R"(, "recent": false})"sv;
  } else {
    // The text starts with the quote that closes the description; in the other branch the one
    // before "lines" does that.
    out_ += recent_ ? R"(", "recent": true})"sv : R"(", "recent": false})"sv;
  }
  PieceDone();
}

void JsonCatalogue::SubjectEnd(const CatalogueSubject& subject) {
  out_ += firstFile_ ? "], " : "\n    ], ";
  // Null sets a subject that was not counted apart from one whose counts are really 0.
  if (subject.counted) {
    Numbers(out_, {{"onlineFiles", subject.online}, {"offlineFiles", subject.offline}});
    Key(out_, "bytes");
    out_ += std::to_string(subject.bytes) + "}";
  } else {
    out_ += R"("onlineFiles": null, "offlineFiles": null, "bytes": null})"sv;
  }
  PieceDone();
}

void JsonCatalogue::End(const CatalogueHead&, const RecentUploads& uploads) {
  out_ += firstSubject_ ? "],\n  " : "\n  ],\n  ";
  Key(out_, "recentUploads");
  out_ += '[';
  const std::vector<const UploadEntry*>& byDate = uploads.ByDate();
  for (std::size_t i = 0; i < byDate.size(); ++i) {
    out_ += i == 0 ? "\n    " : ",\n    ";
    const CatalogueFile file = UploadFile(*byDate[i]);
    OpenFileObject(out_, file, false);
    // The description's string is still open from OpenFileObject; the next text closes it.
    AppendJsonStringText(out_, file.description);
    out_ += R"(", "subject": )"sv;
    const std::int32_t subject = uploads.Subject(*byDate[i]);
    out_ += subject > 0 ? std::to_string(subject) : "null";
    out_ += '}';
    PieceDone();
  }
  out_ += byDate.empty() ? "]\n}\n" : "\n  ]\n}\n";
}

}  // namespace catalox

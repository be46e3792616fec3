#include "catalogue/json_catalogue.h"

#include <functional>

#include "catalogue/catalogue_text.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

// A description's lines joined by "\n" in one JSON string. Each line is converted and
// escaped by itself (a JSON string's escaping works character by character), so that a
// description of long continuation lines is never held twice over in memory; `lineDone`
// after each line.
void DescriptionString(std::string& out, std::string_view cp437,
                       const std::function<void()>& lineDone) {
  out += '"';
  for (std::size_t start = 0;;) {
    const std::size_t end = cp437.find('\n', start);
    const std::size_t at = out.size();
    AppendJsonString(out, cp437.substr(start, end - start));
    out.erase(at, 1);  // without its quotes
    out.pop_back();
    lineDone();
    if (end == std::string_view::npos) break;
    out += "\\n";
    start = end + 1;
  }
  out += '"';
}

// The date as a string, or null.
void DateValue(std::string& out, std::int32_t dayNumber) {
  out += '"';
  if (AppendIsoDate(out, dayNumber)) {
    out += '"';
  } else {
    out.pop_back();
    out += "null";
  }
}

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

void FileObject(std::string& out, const CatalogueFile& file, bool withListFields,
                const std::function<void()>& lineDone) {
  out += '{';
  Key(out, "name");
  AppendJsonString(out, file.name);
  out += ", ";
  Key(out, "size");
  out += file.offline ? "null" : std::to_string(file.size);
  if (withListFields) {
    out += ", ";
    Key(out, "offline");
    out += file.offline ? "true" : "false";
  }
  out += ", ";
  Key(out, "date");
  DateValue(out, file.dayNumber);
  out += ", ";
  Key(out, "description");
  DescriptionString(out, file.description, lineDone);
  if (withListFields) {
    out += ", ";
    Key(out, "recent");
    out += file.recent ? "true" : "false";
  }
  out += '}';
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
  Key(out, "recentUploads");
  out += std::to_string(t.uploadCount) + "},\n";
}

}  // namespace

void JsonCatalogue::Begin(const CatalogueHead& head) {
  out_ += "{\n  ";
  Key(out_, "headings");
  out_ += '[';
  AppendJsonString(out_, TrimBlanks(head.settings.headerLine1));
  out_ += ", ";
  AppendJsonString(out_, TrimBlanks(head.settings.headerLine2));
  out_ += "],\n  ";
  Key(out_, "compiled");
  out_ += '"' + IsoDate(head.compiled) + '"';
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
  Numbers(out_, {{"onlineFiles", subject.online},
                 {"offlineFiles", subject.offline},
                 {"bytes", subject.bytes}});
  Key(out_, "files");
  out_ += '[';
}

void JsonCatalogue::File(const CatalogueFile& file) {
  out_ += firstFile_ ? "\n      " : ",\n      ";
  firstFile_ = false;
  FileObject(out_, file, true, [this] { PieceDone(); });
}

void JsonCatalogue::SubjectEnd() { out_ += firstFile_ ? "]}" : "\n    ]}"; }

void JsonCatalogue::End(const CatalogueHead& head) {
  out_ += firstSubject_ ? "],\n  " : "\n  ],\n  ";
  Key(out_, "recentUploads");
  out_ += '[';
  const auto uploads = RecentUploadsByDate(head.tables);
  for (std::size_t i = 0; i < uploads.size(); ++i) {
    out_ += i == 0 ? "\n    " : ",\n    ";
    FileObject(out_, UploadFile(*uploads[i]), false, [this] { PieceDone(); });
  }
  out_ += uploads.empty() ? "]\n}\n" : "\n  ]\n}\n";
}

}  // namespace catalox

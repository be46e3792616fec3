#include "catalogue/json_catalogue.h"

#include <charconv>
#include <functional>

#include "catalogue/catalogue_text.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using namespace std::string_view_literals;

// A description's lines joined by "\n", inside a JSON string. Each line is converted and
// escaped by itself (a JSON string's escaping works character by character), so that a
// description of long continuation lines is never held twice over in memory; `lineDone`
// after each line.
void DescriptionText(std::string& out, std::string_view cp437,
                     const std::function<void()>& lineDone) {
  for (std::size_t start = 0;;) {
    const std::size_t end = cp437.find('\n', start);
    AppendJsonStringText(out, cp437.substr(start, end - start));
    lineDone();
    if (end == std::string_view::npos) break;
    out += "\\n"sv;
    start = end + 1;
  }
}

// The date as a string, or null.
void DateValue(std::string& out, std::int32_t dayNumber) {
  const std::size_t at = out.size();
  out += '"';
  if (AppendIsoDate(out, dayNumber)) {
    out += '"';
  } else {
    out.resize(at);
    out += "null"sv;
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

// One object per file, written in a few appends: a long list has millions of them.
void FileObject(std::string& out, const CatalogueFile& file, bool withListFields,
                const std::function<void()>& lineDone) {
  out += R"({"name": )"sv;
  AppendJsonString(out, file.name);
  out += R"(, "size": )"sv;
  if (file.offline) {
    out += "null"sv;
  } else {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, file.size).ptr;
    out.append(digits, end);
  }
  if (withListFields) out += file.offline ? R"(, "offline": true)"sv : R"(, "offline": false)"sv;
  out += R"(, "date": )"sv;
  DateValue(out, file.dayNumber);
  out += R"(, "description": ")"sv;
  DescriptionText(out, file.description, lineDone);
  out += '"';
  if (withListFields) out += file.recent ? R"(, "recent": true)"sv : R"(, "recent": false)"sv;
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
  if (subject.counted)
    Numbers(out_, {{"onlineFiles", subject.online}, {"offlineFiles", subject.offline}, {"bytes", subject.bytes}});
  else
    out_ += R"("onlineFiles": null, "offlineFiles": null, "bytes": null, )"sv;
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

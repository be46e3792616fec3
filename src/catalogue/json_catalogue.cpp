#include "catalogue/json_catalogue.h"

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_text.h"
#include "model/cp437.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using Json = nlohmann::json;

// A UTF-8 text as a JSON string (the conversion from code page 437 always gives valid
// UTF-8; anything else would be replaced, never thrown over).
void String(std::string& out, const std::string& utf8) {
  out += Json(utf8).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Cp437String(std::string& out, std::string_view cp437) { String(out, Cp437ToUtf8(cp437)); }

// A description's lines, each converted, joined by a real line feed (code 10 of code page
// 437 would convert to its PC glyph).
void DescriptionString(std::string& out, std::string_view cp437) {
  std::string utf8;
  for (std::size_t start = 0;;) {
    const std::size_t end = cp437.find('\n', start);
    utf8 += Cp437ToUtf8(cp437.substr(start, end - start));
    if (end == std::string_view::npos) break;
    utf8 += '\n';
    start = end + 1;
  }
  String(out, utf8);
}

void Key(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\": ";
}

void Number(std::string& out, std::string_view key, std::int64_t value) {
  Key(out, key);
  out += std::to_string(value);
}

void FileObject(std::string& out, const CatalogueFile& file, bool withListFields) {
  out += '{';
  Key(out, "name");
  Cp437String(out, file.name);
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
  const auto iso = IsoDate(file.dayNumber);
  if (iso) {
    String(out, *iso);
  } else {
    out += "null";
  }
  out += ", ";
  Key(out, "description");
  DescriptionString(out, file.description);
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
  Number(out, "subjects", t.subjectCount);
  out += ", ";
  Number(out, "files", t.fileCount);
  out += ", ";
  Number(out, "onlineFiles", t.onlineCount);
  out += ", ";
  Number(out, "offlineFiles", t.offlineCount);
  out += ", ";
  Number(out, "bytes", t.totalBytes);
  out += ", ";
  Number(out, "databaseBytes", t.databaseBytes);
  out += ", ";
  Number(out, "recentUploads", t.uploadCount);
  out += "},\n";
}

}  // namespace

void JsonCatalogue::Begin(const CatalogueHead& head) {
  out_ += "{\n  ";
  Key(out_, "headings");
  out_ += '[';
  Cp437String(out_, TrimBlanks(head.settings.headerLine1));
  out_ += ", ";
  Cp437String(out_, TrimBlanks(head.settings.headerLine2));
  out_ += "],\n  ";
  Key(out_, "compiled");
  String(out_, IsoDate(head.compiled));
  out_ += ",\n  ";
  Number(out_, "recentDays", head.settings.uploadDays);
  out_ += ",\n";
  Totals(out_, head.tables.totals);
  out_ += "  ";
  Key(out_, "subjects");
  out_ += '[';
}

void JsonCatalogue::SubjectBegin(const CatalogueSubject& subject) {
  out_ += firstSubject_ ? "\n    {" : ",\n    {";
  firstSubject_ = false;
  firstFile_ = true;
  Number(out_, "number", subject.number);
  out_ += ", ";
  Key(out_, "name");
  Cp437String(out_, subject.name);
  out_ += ", ";
  Number(out_, "onlineFiles", subject.online);
  out_ += ", ";
  Number(out_, "offlineFiles", subject.offline);
  out_ += ", ";
  Number(out_, "bytes", subject.bytes);
  out_ += ", ";
  Key(out_, "files");
  out_ += '[';
}

void JsonCatalogue::File(const CatalogueFile& file) {
  out_ += firstFile_ ? "\n      " : ",\n      ";
  firstFile_ = false;
  FileObject(out_, file, true);
}

void JsonCatalogue::SubjectEnd() { out_ += firstFile_ ? "]}" : "\n    ]}"; }

void JsonCatalogue::End(const CatalogueHead& head) {
  out_ += firstSubject_ ? "],\n  " : "\n  ],\n  ";
  Key(out_, "recentUploads");
  out_ += '[';
  const auto uploads = RecentUploadsByDate(head.tables);
  for (std::size_t i = 0; i < uploads.size(); ++i) {
    out_ += i == 0 ? "\n    " : ",\n    ";
    FileObject(out_, UploadFile(*uploads[i]), false);
  }
  out_ += uploads.empty() ? "]\n}\n" : "\n  ]\n}\n";
}

}  // namespace catalox

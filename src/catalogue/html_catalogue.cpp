#include "catalogue/html_catalogue.h"

#include <functional>

#include "catalogue/catalogue_text.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using namespace std::string_view_literals;

// The file tables' cells carry no class of their own, to keep a long list's page small: the
// columns are name, size, date and description.
constexpr std::string_view kStyle = R"(body{margin:0 auto;max-width:72rem;padding:0 1rem 2rem;font-family:system-ui,sans-serif;line-height:1.4;color:#1b1b1b;background:#fff}
header{border-bottom:3px double #555;margin-bottom:1rem}
h1{margin:1rem 0 .2rem;font-size:1.7rem}
h2{margin:1.6rem 0 .5rem;font-size:1.25rem}
header p{margin:.2rem 0 .6rem}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;vertical-align:top;padding:.25rem .5rem;border-bottom:1px solid #ccc}
thead th{border-bottom:2px solid #555}
table.totals{width:auto}
.num,.files td:nth-child(2),.files th:nth-child(2){text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
.files td:nth-child(1),.files td:nth-child(4){font-family:ui-monospace,Consolas,monospace}
.files td:nth-child(1),.files td:nth-child(3){white-space:nowrap}
tr.off td{color:#555}
tr.off td:nth-child(2){font-weight:bold;color:#8a1c1c}
mark{margin-left:.2rem;padding:0 .3rem;border-radius:.2rem;background:#ffe08a;color:#3b2b00;font-family:system-ui,sans-serif;font-size:.8em;font-weight:bold}
tr.new td{background:#fffbe8}
.subject-totals{margin:.4rem 0;color:#333}
.top{margin:.2rem 0;font-size:.9em}
@media (max-width:40rem){.files thead{display:none}.files tr{display:block;padding:.4rem 0;border-bottom:1px solid #ccc}.files td{display:inline;border:0;padding:0 .6rem 0 0}.files td:nth-child(4){display:block}}
@media print{body{max-width:none}a{color:inherit;text-decoration:none}.top{display:none}h2{break-after:avoid}tr{break-inside:avoid}tr.new td{background:none}mark{background:none;border:1px solid #000}}
)";

void Text(std::string& out, std::string_view cp437) { AppendHtmlText(out, cp437); }

void NumberCell(std::string& out, std::int64_t value) {
  out += "<td class=\"num\">";
  AppendGroupedDigits(out, value);
  out += "</td>";
}

void TotalsRow(std::string& out, std::string_view label, std::int64_t value) {
  out += "<tr><th scope=\"row\">";
  out += label;
  out += "</th>";
  NumberCell(out, value);
  out += "</tr>\n";
}

// The date as YYYY-MM-DD; as written in the list when it is not a date.
void DateCell(std::string& out, const CatalogueFile& file) {
  out += "<td>"sv;
  if (!AppendIsoDate(out, file.dayNumber)) Text(out, TrimBlanks(file.dateText));
  out += "</td>"sv;
}

// The description's lines, one below the other; `lineDone` after each.
void DescriptionCell(std::string& out, std::string_view description,
                     const std::function<void()>& lineDone) {
  out += "<td>"sv;
  for (std::size_t start = 0;;) {
    const std::size_t end = description.find('\n', start);
    Text(out, description.substr(start, end - start));
    lineDone();
    if (end == std::string_view::npos) break;
    out += "<br>"sv;
    start = end + 1;
  }
  out += "</td>"sv;
}

void FileRow(std::string& out, const CatalogueFile& file, const std::function<void()>& lineDone) {
  out += file.offline ? "<tr class=\"off\"><td>"sv : file.recent ? "<tr class=\"new\"><td>"sv : "<tr><td>"sv;
  Text(out, file.name);
  if (file.recent) out += " <mark>NEW</mark>"sv;
  out += "</td><td>"sv;
  if (file.offline) {
    out += "OFFLINE"sv;
  } else {
    AppendGroupedDigits(out, file.size);
  }
  out += "</td>"sv;
  DateCell(out, file);
  DescriptionCell(out, file.description, lineDone);
  out += "</tr>\n"sv;
}

void OpenFileTable(std::string& out) {
  out += "<table class=\"files\">\n<thead><tr><th scope=\"col\">Name</th><th scope=\"col\">Size</th>"
         "<th scope=\"col\">Date</th><th scope=\"col\">Description</th></tr></thead>\n<tbody>\n";
}

void CloseTable(std::string& out) { out += "</tbody>\n</table>\n"; }

std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
  return GroupedDigits(count) + " " + std::string(count == 1 ? one : many);
}

void PageHead(std::string& out, const Settings& settings, const DateTime& compiled) {
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  Text(out, TrimBlanks(settings.headerLine1));
  out += " - File Catalogue</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<header>\n<h1>";
  Text(out, TrimBlanks(settings.headerLine1));
  out += "</h1>\n<p>";
  Text(out, TrimBlanks(settings.headerLine2));
  const std::string iso = IsoDate(compiled);
  out += "</p>\n<p>Compiled <time datetime=\"" + iso + "\">" + iso + "</time></p>\n</header>\n";
}

void BoardTotals(std::string& out, const CatalogueHead& head) {
  const ListTotals& t = head.tables.totals;
  out += "<main>\n<section id=\"totals\">\n<h2>Board totals</h2>\n<table class=\"totals\">\n<tbody>\n";
  TotalsRow(out, "Subjects", t.subjectCount);
  TotalsRow(out, "Files on line", t.onlineCount);
  TotalsRow(out, "Bytes on line", t.totalBytes);
  TotalsRow(out, "Files off line", t.offlineCount);
  TotalsRow(out, "Files in all", t.fileCount);
  TotalsRow(out, "Bytes in database", t.databaseBytes);
  out += "<tr><th scope=\"row\"><a href=\"#recent\">Recent uploads</a></th>";
  NumberCell(out, t.uploadCount);
  out += "</tr>\n";
  CloseTable(out);
  out += "</section>\n";
}

void OpenSubjectIndex(std::string& out) {
  out += "<nav id=\"subjects\" aria-label=\"Subjects\">\n<h2>Subjects</h2>\n<table class=\"index\">\n"
         "<thead><tr><th scope=\"col\" class=\"num\">No.</th><th scope=\"col\">Subject</th>"
         "<th scope=\"col\" class=\"num\">On line</th><th scope=\"col\" class=\"num\">Bytes</th>"
         "<th scope=\"col\" class=\"num\">Off line</th></tr></thead>\n<tbody>\n";
}

void IndexRow(std::string& out, const CatalogueSubject& s) {
  const std::string number = std::to_string(s.number);
  out += "<tr><td class=\"num\">" + number + "</td><td><a href=\"#subject-" + number + "\">";
  Text(out, s.name);
  out += "</a></td>";
  if (!s.counted) {
    out += "<td class=\"num\"></td><td class=\"num\"></td><td class=\"num\"></td></tr>\n";
    return;
  }
  NumberCell(out, s.online);
  NumberCell(out, s.bytes);
  NumberCell(out, s.offline);
  out += "</tr>\n";
}

}  // namespace

void HtmlCatalogue::Begin(const CatalogueHead& head) {
  PageHead(out_, head.settings, head.compiled);
  BoardTotals(out_, head);
  OpenSubjectIndex(out_);
  const std::int32_t count = TableSubjectCount(head.tables);
  for (std::int32_t n = 1; n <= count; ++n) {
    IndexRow(out_, TableSubject(head.tables, n));
    PieceDone();
  }
  CloseTable(out_);
  out_ += "</nav>\n";
}

void HtmlCatalogue::SubjectBegin(const CatalogueSubject& subject) {
  subject_ = subject;
  tableOpen_ = false;
  const std::string number = std::to_string(subject.number);
  out_ += "<section id=\"subject-" + number + "\">\n<h2>" + number + ". ";
  Text(out_, subject.name);
  out_ += "</h2>\n";
}

void HtmlCatalogue::File(const CatalogueFile& file) {
  if (!tableOpen_) OpenFileTable(out_);
  tableOpen_ = true;
  FileRow(out_, file, [this] { PieceDone(); });
}

void HtmlCatalogue::SubjectEnd() {
  if (tableOpen_) {
    CloseTable(out_);
  } else {
    out_ += "<p>No files.</p>\n";
  }
  const CatalogueSubject& s = subject_;
  if (s.counted)
    out_ += "<p class=\"subject-totals\">" + Plural(s.online, "file", "files") + " on line, " +
            Plural(s.bytes, "byte", "bytes") + "; " + Plural(s.offline, "file", "files") + " off line</p>\n";
  out_ += "<p class=\"top\"><a href=\"#subjects\">Subjects</a></p>\n</section>\n";
}

void HtmlCatalogue::End(const CatalogueHead& head) {
  out_ += "<section id=\"recent\">\n<h2>Recent uploads</h2>\n<p>Uploaded within the last " +
          Plural(head.settings.uploadDays, "day", "days") + ", newest first.</p>\n";
  const auto uploads = RecentUploadsByDate(head.tables);
  if (uploads.empty()) {
    out_ += "<p>No recent uploads.</p>\n";
  } else {
    OpenFileTable(out_);
    for (const UploadEntry* upload : uploads) {
      CatalogueFile file = UploadFile(*upload);
      file.recent = false;  // every row is new here: no mark
      FileRow(out_, file, [this] { PieceDone(); });
    }
    CloseTable(out_);
  }
  out_ += "</section>\n</main>\n<footer>\n<p>Written by Catalox.</p>\n</footer>\n</body>\n</html>\n";
}

}  // namespace catalox

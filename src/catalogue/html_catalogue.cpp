/*
 * Builds the HTML form of the catalogue as text appended to out_, the string that the writer
 * empties into the file as it grows. Begin writes the head, the search field, the totals and the
 * subject index; the Subject and File methods then write one section per subject; End adds the
 * recent uploads and closes the page with the script. When the list is shared out, Begin and End
 * run on one formatter and the sections come from others, so tableOpen_ and descriptionEmpty_
 * carry state only within one formatter. The style sheet, the script and the rows' markup depend
 * on one another through ids, classes and column order, and must be changed together.
 */
#include "catalogue/html_catalogue.h"

#include "catalogue/catalogue_text.h"
#include "catalogue/content_hash.h"
#include "model/dates.h"
#include "model/text_layout.h"

namespace catalox {
namespace {

using namespace std::string_view_literals;

// The style sheet. The file tables' cells carry no class of their own, to keep a long list's
// page small: the columns are name, size, date and description, of the same widths in every
// table. A subject's section, and the recent uploads, are laid out only when they come near
// the screen, so that a page of a hundred thousand files opens, and a search is cleared, at
// once. On a narrow screen the tables' rows stack.
constexpr std::string_view kStyle = R"(
:root{color-scheme:light dark;--text:#1b1b1b;--page:#fff;--quiet:#555;--line:#ccc;--rule:#555;--link:#0b57a4;--visited:#6b3fa0;--off:#a11d1d;--new:#fff7d6;--mark:#ffe08a;--mark-text:#3b2b00;--field:#fff}
@media (prefers-color-scheme:dark){:root{--text:#e8e6e3;--page:#17181a;--quiet:#a9abae;--line:#3b3d41;--rule:#8a8d91;--link:#8ab4f8;--visited:#c58af9;--off:#ff8a80;--new:#2e2a17;--mark:#8a6d00;--mark-text:#fff4cc;--field:#222326}}
*{box-sizing:border-box}
body{margin:0 auto;max-width:72rem;padding:0 1rem 2rem;font-family:system-ui,sans-serif;line-height:1.4;color:var(--text);background:var(--page);overflow-wrap:anywhere}
a{color:var(--link)}
a:visited{color:var(--visited)}
[hidden]{display:none!important}
header{border-bottom:3px double var(--rule);margin-bottom:.5rem}
h1{margin:1rem 0 .2rem;font-size:1.7rem}
h2{margin:1.6rem 0 .5rem;font-size:1.25rem}
header p{margin:.2rem 0 .6rem}
.find{position:sticky;top:0;z-index:1;display:flex;flex-wrap:wrap;align-items:center;gap:.3rem .7rem;padding:.5rem 0;background:var(--page);border-bottom:1px solid var(--line)}
.find input{flex:1 1 12rem;min-width:0;font:inherit;padding:.3rem .5rem;color:var(--text);background:var(--field);border:1px solid var(--rule);border-radius:.25rem}
.find output{color:var(--quiet)}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;vertical-align:top;padding:.25rem .5rem;border-bottom:1px solid var(--line)}
thead th{border-bottom:2px solid var(--rule)}
table.totals{width:auto}
.num,.files td:nth-child(2),.files th:nth-child(2){text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
.files{table-layout:fixed}
.files th:nth-child(1){width:12.5rem}
.files th:nth-child(2){width:7rem}
.files th:nth-child(3){width:6.5rem}
.files td:nth-child(1),.files td:nth-child(4){font-family:ui-monospace,Consolas,monospace}
.files td:nth-child(1),.files td:nth-child(3){white-space:nowrap}
tr.off td{color:var(--quiet)}
tr.off td:nth-child(2){font-weight:bold;color:var(--off)}
mark{margin-left:.2rem;padding:0 .3rem;border-radius:.2rem;background:var(--mark);color:var(--mark-text);font-family:system-ui,sans-serif;font-size:.8em;font-weight:bold}
tr.new{background:var(--new)}
section.subject,#recent{content-visibility:auto;contain-intrinsic-size:auto 40rem}
.subject-totals{margin:.4rem 0;color:var(--quiet)}
.top{margin:.2rem 0;font-size:.9em}
@media (max-width:48rem){.files thead,.index thead{display:none}.files tr,.index tr{display:block;padding:.4rem 0;border-bottom:1px solid var(--line)}.files td,.index td{display:inline;border:0;padding:0 .6rem 0 0;text-align:left}.files td:nth-child(4){display:block}.index td:empty{display:none}.index td:nth-child(1)::after{content:"."}.index td:nth-child(2)::after{content:"\A";white-space:pre}.index td:nth-child(3)::after{content:" on line"}.index td:nth-child(4)::after{content:" bytes"}.index td:nth-child(5)::after{content:" off line"}}
@media print{:root{--text:#000;--page:#fff;--quiet:#333;--line:#999;--rule:#000;--off:#000}body{max-width:none}a{color:inherit;text-decoration:none}.top,.find{display:none!important}h2{break-after:avoid}tr{break-inside:avoid}tr.new{background:none}mark{background:none;border:1px solid #000}section.subject,#recent{content-visibility:visible}}
)";

// The search. After the page has opened, the rows' names and descriptions are read in slices
// of a few milliseconds, so that the page answers at once all the while; a search sets only
// the rows whose state changes, so that a page of a hundred thousand files follows each key
// without a pause. A search in the address (#q=words) is made on opening; the address
// follows the field, so that a search can be linked. Without scripts the field stays hidden.
constexpr std::string_view kScript = R"(
(function () {
  "use strict";
  var find = document.getElementById("find"), field = document.getElementById("q");
  var found = document.getElementById("found");
  var sections = document.querySelectorAll("section.subject, #recent");
  // For each section read: its rows, their names and descriptions in lower case, whether
  // each is shown, and the index row that links to it. Reading stands at section `next`,
  // row `row`.
  var groups = [], next = 0, row = null, indexRows = null;
  function group(section) {
    var table = section.querySelector("table.files");
    row = table ? table.tBodies[0].firstElementChild : null;
    return {section: section, indexRow: indexRows["#" + section.id] || null, files: section.id !== "recent",
            rows: [], texts: [], shown: [], visible: true};
  }
  // Reads on for about `ms` milliseconds; true when every row has been read.
  function read(ms) {
    var until = performance.now() + ms, count = 0;
    if (indexRows === null) {
      indexRows = {};
      var links = document.querySelectorAll("#subjects a");
      for (var i = 0; i !== links.length; i++) indexRows[links[i].getAttribute("href")] = links[i].parentNode.parentNode;
    }
    for (; next !== sections.length; next++) {
      var g = groups[next] || (groups[next] = group(sections[next]));
      for (; row !== null; row = row.nextElementSibling) {
        var name = row.firstElementChild.firstChild;
        g.texts.push(((name && name.nodeType === 3 ? name.nodeValue : "") + " " + row.lastElementChild.textContent).toLowerCase());
        g.rows.push(row);
        g.shown.push(true);
        if (++count % 256 === 0 && performance.now() > until) {
          row = row.nextElementSibling;
          return false;
        }
      }
      if (performance.now() > until && next + 1 !== sections.length) {
        next++;
        return false;
      }
    }
    return true;
  }
  function readLater() {
    if (!read(10)) setTimeout(readLater, 0);
  }
  function show(group, visible) {
    if (group.visible !== visible) {
      group.visible = visible;
      group.section.hidden = !visible;
      if (group.indexRow) group.indexRow.hidden = !visible;
    }
  }
  function search() {
    var words = field.value.toLowerCase().split(/\s+/).filter(function (w) { return w !== ""; });
    read(Infinity);
    var matches = 0;
    for (var g = 0; g !== groups.length; g++) {
      var group = groups[g], shownHere = 0;
      for (var r = 0; r !== group.texts.length; r++) {
        var text = group.texts[r], match = true;
        for (var w = 0; match && w !== words.length; w++) match = text.indexOf(words[w]) !== -1;
        if (group.shown[r] !== match) {
          group.shown[r] = match;
          group.rows[r].hidden = !match;
        }
        if (match) shownHere++;
      }
      show(group, words.length === 0 || shownHere !== 0);
      if (group.files) matches += shownHere;
    }
    found.textContent = words.length === 0 ? "" : matches === 0 ? "No file matches" :
      matches.toLocaleString("en-US") + (matches === 1 ? " file matches" : " files match");
  }
  function fromAddress() {
    var hash = location.hash;
    if (hash.slice(0, 3) !== "#q=") return;
    var words = hash.slice(3).replace(/\+/g, " ");
    try { words = decodeURIComponent(words); } catch (e) { /* kept as written */ }
    field.value = words;
    search();
  }
  field.addEventListener("input", function () {
    search();
    try {
      history.replaceState(null, "", field.value ? "#q=" + encodeURIComponent(field.value) : location.pathname + location.search);
    } catch (e) { /* a page that cannot change its address still searches */ }
  });
  window.addEventListener("hashchange", fromAddress);
  find.hidden = false;
  fromAddress();
  setTimeout(readLater, 0);
})();
)";

// For text from the list or the settings, which is in code page 437 and may hold markup
// characters. Appending with += directly is kept for markup, numbers and dates made here.
void Text(std::string& out, std::string_view cp437) { AppendHtmlText(out, cp437); }

// The num class aligns the figure in the totals and index tables; the file tables get the same
// look from their column's position and need no class.
void NumberCell(std::string& out, std::int64_t value) {
  out += "<td class=\"num\">";
  AppendGroupedDigits(out, value);
  out += "</td>";
}

// The label is appended unescaped, so it must be literal text without markup characters.
void TotalsRow(std::string& out, std::string_view label, std::int64_t value) {
  out += "<tr><th scope=\"row\">";
  out += label;
  out += "</th>";
  NumberCell(out, value);
  out += "</tr>\n";
}

// A file row up to its description's cell, left open for the description: the date as
// YYYY-MM-DD, as written in the list when it is not a date.
void OpenFileRow(std::string& out, const CatalogueFile& file) {
  // The pieces are held on the stack and reach out when row is destroyed at the return. Nothing
  // may be appended to out directly before then, or it would land ahead of the held pieces; the
  // callers append the description only after this function has ended.
  TextPieces row(out);
  // Off line is tested first: a file that is both off line and recent gets the off class, and
  // shows that it is new by its mark alone.
  row << (file.offline ? "<tr class=\"off\"><td>"sv : file.recent ? "<tr class=\"new\"><td>"sv : "<tr><td>"sv);
  AddHtmlText(row, file.name);
  // The mark follows the name as an element of its own. The script reads just the cell's first
  // text node as the name, so a search for "new" does not match every marked file.
  if (file.recent) row << " <mark>NEW</mark>"sv;
  row << "</td><td>"sv;
  if (file.offline) {
    row << "OFFLINE"sv;
  } else {
    // The bound covers the longest 64-bit value: 19 digits, 6 commas and a minus sign make 26
    // bytes. Put flushes first if fewer are free, so the number can be written in place.
    row.Put(kMostGroupedDigits, [&](char* to) { return WriteGroupedDigits(to, file.size); });
  }
  row << "</td><td>"sv;
  // A result of 0 means that no date was written and the cell is still empty, so the list's own
  // text fills it, escaped because it can hold anything.
  if (row.Put(kIsoDateSize, [&](char* to) { return WriteIsoDate(to, file.dayNumber); }) == 0)
    AddHtmlText(row, TrimBlanks(file.dateText));
  // The last cell stays open so that continuation lines can still add to the description;
  // kCloseFileRow ends it.
  row << "</td><td>"sv;
}

// Ends what OpenFileRow left open, the description's cell and the row; each call of that function
// needs one of these after the description.
constexpr std::string_view kCloseFileRow = "</td></tr>\n";

// The column order is relied on elsewhere: OpenFileRow writes its cells in it, the style sheet
// picks columns by position, and the script takes a row's first cell for the name and its last for
// the description.
void OpenFileTable(std::string& out) {
  out += "<table class=\"files\">\n<thead><tr><th scope=\"col\">Name</th><th scope=\"col\">Size</th>"
         "<th scope=\"col\">Date</th><th scope=\"col\">Description</th></tr></thead>\n<tbody>\n";
}

// Fits every table of the page, since each is opened with its body as the innermost element.
void CloseTable(std::string& out) { out += "</tbody>\n</table>\n"; }

// Only a count of exactly 1 takes the singular: 1 gives "1 file", 0 gives "0 files" and 1234 gives
// "1,234 files".
std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
  return GroupedDigits(count) + " " + std::string(count == 1 ? one : many);
}

// The page may run its own style sheet and script and nothing else: no other script, no
// style attribute, nothing fetched.
std::string SecurityPolicy() {
  // The digests are taken over the very strings that PageHead and End put between the tags, the
  // leading line break included. One byte added there, even a space, would make the browser refuse
  // the style sheet or the script. The quotes are character references because the policy stands
  // in an attribute; base64 has no character that needs escaping.
  return "default-src &#39;none&#39;; style-src &#39;sha256-" + Sha256Base64(kStyle) +
         "&#39;; script-src &#39;sha256-" + Sha256Base64(kScript) +
         "&#39;; base-uri &#39;none&#39;; form-action &#39;none&#39;";
}

void PageHead(std::string& out, const Settings& settings, const DateTime& compiled) {
  // The character set comes first because browsers look for it only near the start of the page.
  // The policy must precede the style element, as a policy in a meta element does not govern what
  // stands before it.
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"color-scheme\" content=\"light dark\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"" + SecurityPolicy() + "\">\n<title>";
  Text(out, TrimBlanks(settings.headerLine1));
  out += " - File Catalogue</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<header>\n<h1>";
  Text(out, TrimBlanks(settings.headerLine1));
  out += "</h1>\n<p>";
  Text(out, TrimBlanks(settings.headerLine2));
  out += "</p>\n<p>Compiled <time datetime=\"" + IsoDateTime(compiled) + "\">" + IsoDate(compiled) + " " +
         ClockTime(compiled) + "</time></p>\n</header>\n";
}

// The script finds these elements by the ids find, q and found, and takes the hidden attribute
// away once it runs.
void SearchField(std::string& out) {
  out += "<div class=\"find\" id=\"find\" hidden=\"\"><label for=\"q\">Find files</label>"
         "<input type=\"search\" id=\"q\" placeholder=\"name or description\" autocomplete=\"off\">"
         "<output id=\"found\" for=\"q\" aria-live=\"polite\"></output></div>\n";
}

void BoardTotals(std::string& out, const CatalogueHead& head) {
  const ListTotals& t = head.tables.totals;
  out += "<section id=\"totals\">\n<h2>Board totals</h2>\n<table class=\"totals\">\n<tbody>\n";
  TotalsRow(out, "Subjects", t.subjectCount);
  TotalsRow(out, "Files on line", t.onlineCount);
  TotalsRow(out, "Bytes on line", t.totalBytes);
  TotalsRow(out, "Files off line", t.offlineCount);
  TotalsRow(out, "Files in all", t.fileCount);
  TotalsRow(out, "Bytes in database", t.databaseBytes);
  // Written out instead of through TotalsRow because its label is a link. The target exists even
  // when there are no uploads, since End writes the recent section in either case.
  out += "<tr><th scope=\"row\"><a href=\"#recent\">Recent uploads</a></th>";
  NumberCell(out, t.uploadCount);
  out += "</tr>\n";
  CloseTable(out);
  out += "</section>\n";
}

// Leaves the nav element, the table and its body open for the index rows; Begin closes them.
void OpenSubjectIndex(std::string& out) {
  out += "<nav id=\"subjects\" aria-label=\"Subjects\">\n<h2>Subjects</h2>\n<table class=\"index\">\n"
         "<thead><tr><th scope=\"col\" class=\"num\">No.</th><th scope=\"col\">Subject</th>"
         "<th scope=\"col\" class=\"num\">On line</th><th scope=\"col\" class=\"num\">Bytes</th>"
         "<th scope=\"col\" class=\"num\">Off line</th></tr></thead>\n<tbody>\n";
}

// The link must match the id that SubjectBegin gives the section, for instance subject-12 for
// number 12. The script also pairs the two by it, and hides the index row together with its
// section when a search finds nothing there.
void IndexRow(std::string& out, const CatalogueSubject& s) {
  const std::string number = std::to_string(s.number);
  out += "<tr><td class=\"num\">" + number + "</td><td><a href=\"#subject-" + number + "\">";
  Text(out, s.name);
  out += "</a></td>";
  // The cells of an uncounted subject are left wholly empty, not zero. On a narrow screen the
  // style sheet hides empty cells, which keeps words such as "on line" from appearing without a
  // number.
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

// Opens the main element, which End closes. The index can stand before the sections because its
// names and counts come from the tables of the earlier reading, not from the files still to come.
void HtmlCatalogue::Begin(const CatalogueHead& head) {
  PageHead(out_, head.settings, head.compiled);
  out_ += "<main>\n";
  SearchField(out_);
  BoardTotals(out_, head);
  OpenSubjectIndex(out_);
  const std::int32_t count = TableSubjectCount(head.tables);
  for (std::int32_t n = 1; n <= count; ++n) {
    IndexRow(out_, TableSubject(head.tables, n));
    // The writer's callback may empty out_ between rows, so a long index is not held whole; no
    // code here may count on text appended earlier still being there.
    PieceDone();
  }
  CloseTable(out_);
  out_ += "</nav>\n";
}

// No table is opened yet: the first file does that, so that SubjectEnd can tell a subject without
// files by tableOpen_ still being false.
void HtmlCatalogue::SubjectBegin(const CatalogueSubject& subject) {
  tableOpen_ = false;
  const std::string number = std::to_string(subject.number);
  out_ += "<section class=\"subject\" id=\"subject-" + number + "\">\n<h2>" + number + ". ";
  Text(out_, subject.name);
  out_ += "</h2>\n";
}

// Leaves the row open. FileContinued may follow any number of times, and FileEnd must come before
// the next file or the subject's end.
void HtmlCatalogue::FileBegin(const CatalogueFile& file) {
  if (!tableOpen_) OpenFileTable(out_);
  tableOpen_ = true;
  OpenFileRow(out_, file);
  AppendInSlices(out_, file.description, AppendHtmlText);
  descriptionEmpty_ = file.description.empty();
}

// Joins a continuation line to the description with one space: "Disk tool" and "with source"
// become "Disk tool with source". Empty text is skipped so that it adds no stray space, and when
// nothing has been written yet the text starts the description without one. The first argument is
// not used.
void HtmlCatalogue::FileContinued(std::string_view, std::string_view text) {
  if (text.empty()) return;
  if (!descriptionEmpty_) out_ += ' ';
  AppendInSlices(out_, text, AppendHtmlText);
  descriptionEmpty_ = false;
}

void HtmlCatalogue::FileEnd() {
  out_ += kCloseFileRow;
  PieceDone();
}

// The totals are given only for a counted subject that had a file row, for example "2 files on
// line, 1,234 bytes; 1 file off line". Without a row there is no table to close, and a short
// sentence takes its place.
void HtmlCatalogue::SubjectEnd(const CatalogueSubject& s) {
  if (tableOpen_) {
    CloseTable(out_);
    if (s.counted)
      out_ += "<p class=\"subject-totals\">" + Plural(s.online, "file", "files") + " on line, " +
              Plural(s.bytes, "byte", "bytes") + "; " + Plural(s.offline, "file", "files") + " off line</p>\n";
  } else {
    out_ += "<p>No files.</p>\n";
  }
  out_ += "<p class=\"top\"><a href=\"#subjects\">Subjects</a></p>\n</section>\n";
  PieceDone();
}

// Opens and closes its own table without touching tableOpen_, which belongs to the subjects. The
// script filters the section with the id recent like the others but leaves its rows out of the
// number of matches, as these files are listed under their subjects too.
void HtmlCatalogue::End(const CatalogueHead& head, const RecentUploads& uploads) {
  out_ += "<section id=\"recent\">\n<h2>Recent uploads</h2>\n<p>Uploaded within the last " +
          Plural(head.settings.uploadDays, "day", "days") + ", newest first.</p>\n";
  if (uploads.ByDate().empty()) {
    out_ += "<p>No recent uploads.</p>\n";
  } else {
    OpenFileTable(out_);
    for (const UploadEntry* upload : uploads.ByDate()) {
      // Clearing recent on this copy drops the row's new class as well as the mark; an upload that
      // is off line keeps its off class.
      CatalogueFile file = UploadFile(*upload);
      file.recent = false;  // every row is new here: no mark
      OpenFileRow(out_, file);
      Text(out_, file.description);
      out_ += kCloseFileRow;
      PieceDone();
    }
    CloseTable(out_);
  }
  // The script stands last because it collects the sections as soon as it runs, and would miss any
  // written after it. Its text must not contain a closing script tag, which would end the element
  // early.
  out_ += "</section>\n</main>\n<footer>\n<p>Written by Catalox.</p>\n</footer>\n<script>";
  out_ += kScript;
  out_ += "</script>\n</body>\n</html>\n";
}

}  // namespace catalox

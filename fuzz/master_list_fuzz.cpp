// The master list: arbitrary bytes as MASTER.LST, read and written in memory by the batch
// presentations of the reader and of every writer (/L/D/N/S/H/J), then read and written again
// through the interactive presentations.
//
// Checked on every input: the totals agree with the lines as the line reader and
// ClassifyLine see them; every listing is made of CR LF lines and holds no code-0 byte;
// both presentations write the same listings; the new list copied in spans of the master
// list is the one written line by line; the page is well formed and the JSON document
// parses, with the reading's totals. What only the disk shows (the temporary names,
// the renames, the list left as it was) is tested by the writers' disk tests.
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/catalogue_writer.h"
#include "core/configuration.h"
#include "fuzz_support.h"
#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "reading_screens/master_list_reader.h"
#include "output/writers.h"
#include "platform/listing_store.h"
#include "support/html_check.h"
#include "support/scripted_host.h"
#include "ui/window_stack.h"

namespace catalox::fuzz {
namespace {

constexpr const char* kListName = "MASTER.LST";
constexpr std::array<const char*, 7> kListings = {"MASTER.$$$",  "MASTBLT.SBJ", "MASTBLTG.SBJ",
                                                  "MASTBLT.ULD", "MASTBLTG.ULD", "MASTBLT.ULN",
                                                  "MASTBLTG.ULN"};

// The totals as the list's own lines give them.
struct Counted {
  std::int32_t subjects = 0;
  std::int32_t online = 0;
  std::int32_t offline = 0;
  std::int64_t bytes = 0;
  std::int32_t uploads = 0;
};

// The byte total holds at the largest count rather than wrap; an on-line size is never
// below 0.
std::int64_t AddSizeHeld(std::int64_t total, std::int64_t size) {
  Check(size >= 0, "an on-line file's size is not negative");
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  return size > kLargest - total ? kLargest : total + size;
}

// Recent uploads are the on-line files dated from the cutoff to tomorrow.
Counted CountLines(const ListSource& list, const Settings& settings) {
  Counted counted;
  LineReader reader;
  Check(static_cast<bool>(reader.Open(list)), "the list opens for counting");
  std::uint64_t consumed = 0;
  std::string line;
  while (reader.ReadLine(line)) {
    Check(line.find('\0') == std::string::npos, "a line read holds no code-0 byte");
    Check(reader.Consumed() >= consumed && reader.Consumed() <= reader.Length(),
          "the bytes consumed only grow and stay within the file");
    consumed = reader.Consumed();
    switch (ClassifyLine(line)) {
      case LineClass::SubjectHeader: ++counted.subjects; break;
      case LineClass::OfflineFile: ++counted.offline; break;
      case LineClass::OnlineFile:
        ++counted.online;
        counted.bytes = AddSizeHeld(counted.bytes, FileLineSize(line));
        if (const std::int32_t day = FileLineDay(line);
            day >= settings.cutoffDay && day <= settings.todayDay + 1)
          ++counted.uploads;
        break;
      default: break;
    }
  }
  Check(!reader.ReadFailed(), "the list reads without failure");
  return counted;
}

void CheckTotals(const ListTotals& totals, const Counted& counted) {
  Check(totals.subjectCount == counted.subjects, "subjects agree with the header lines");
  Check(totals.onlineCount == counted.online, "on-line files agree with the file lines");
  Check(totals.offlineCount == counted.offline, "off-line files agree with the OFFLINE lines");
  Check(totals.fileCount == counted.online + counted.offline, "files are on-line plus off-line");
  Check(totals.totalBytes == counted.bytes, "bytes agree with the sizes of the file lines");
  Check(totals.uploadCount == counted.uploads, "uploads agree with the dated file lines");
}

// A listing is a sequence of CR LF lines: every CR and LF belongs to a line end, nothing
// follows the last one, and no byte is code 0.
void CheckListing(const std::string& bytes) {
  Check(bytes.find('\0') == std::string::npos, "a listing holds no code-0 byte");
  Check(bytes.empty() || bytes.ends_with("\r\n"), "a listing ends with CR LF");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') Check(i + 1 < bytes.size() && bytes[i + 1] == '\n', "every CR is a line end");
    if (bytes[i] == '\n') Check(i > 0 && bytes[i - 1] == '\r', "every LF is a line end");
  }
}

// The settings of a board with a wide upload window, so that most dates a fuzzer makes land
// in the uploads tables.
Settings FuzzSettings(const DateTime& today) {
  Settings settings;
  settings.headerLine1 = "Fuzz Board";
  settings.headerLine2 = "Fuzzing since 2026";
  settings.listPatternDefault = "*.LST";
  settings.listNameDefault = kListName;
  settings.uploadDaysText = "9999";
  settings.readDelayText = "0";
  DeriveSettingNumbers(settings, today);
  return settings;
}

using Listings = std::map<std::string, std::string, std::less<>>;

constexpr const char* kPageName = "MASTER.HTM";
constexpr const char* kDocumentName = "MASTER.JSON";

// The page is well formed and lists a row for every file of its subjects and every upload;
// the document parses and gives the reading's totals.
void CheckCatalogue(const std::string& html, const std::string& json, const ListTotals& totals) {
  const testing::HtmlCheck page = testing::CheckHtml(html, testing::HtmlTexts::RowsOnly);
  Check(page.error.empty(), "the page is well formed");
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  Check(!doc.is_discarded(), "the document parses");
  const nlohmann::json& t = doc["totals"];
  Check(t["subjects"] == totals.subjectCount && t["files"] == totals.fileCount &&
            t["onlineFiles"] == totals.onlineCount && t["offlineFiles"] == totals.offlineCount &&
            t["bytes"] == totals.totalBytes && t["databaseBytes"] == totals.databaseBytes &&
            t["recentUploads"] == totals.uploadCount,
        "the document's totals are the reading's");
  std::size_t files = 0;
  for (const nlohmann::json& subject : doc["subjects"]) files += subject["files"].size();
  Check(files <= static_cast<std::size_t>(totals.fileCount), "the document lists no file twice");
  Check(doc["recentUploads"].size() == static_cast<std::size_t>(totals.uploadCount),
        "the document lists every upload");
  std::size_t rows = 0;
  for (const std::vector<std::string>& row : page.rows) rows += row.size() == 4 ? 1 : 0;
  Check(rows == files + static_cast<std::size_t>(totals.uploadCount),
        "the page has a row for every file and upload of the document");
}

// Every listing is written and well formed, and the catalogue files with them.
void CheckListings(const Listings& files, const ListTotals& totals) {
  for (const char* name : kListings) {
    const auto found = files.find(name);
    Check(found != files.end(), "every listing is written");
    CheckListing(found->second);
  }
  const auto page = files.find(kPageName);
  const auto document = files.find(kDocumentName);
  Check(page != files.end() && document != files.end(), "the page and the document are written");
  CheckCatalogue(page->second, document->second, totals);
  Check(files.size() == kListings.size() + 2, "nothing else is written");
}

// The interactive run writes the listings of the batch run, byte for byte, and no others
// (it has no page or document to write).
bool SameListings(const Listings& batch, const Listings& interactive) {
  if (interactive.size() != kListings.size()) return false;
  for (const char* name : kListings) {
    const auto found = interactive.find(name);
    if (found == interactive.end() || found->second != batch.at(name)) return false;
  }
  return true;
}

// One presentation: the reading, then the writers in the batch letters' order; no keyboard,
// so nothing waits.
struct Presentation {
  ScriptedHost host;
  TextScreen screen;
  WindowStack windows;
  Spinner spinner;
  MemoryStore store;
  std::optional<MasterListRead> read;  // made by the reading, so no empty tables are built first

  Presentation() {
    host.SetHasKeyboard(false);
    host.AttachScreen(screen);
  }
  WriterView View() { return {screen, host, windows, spinner}; }
};

void RunBatch(Presentation& p, const ListSource& list, const Settings& settings) {
  p.read.emplace(ReadMasterListBatch(p.screen, p.host, list, ReadSettingsOf(settings)));
  Check(p.read->outcome == ReadOutcome::Read, "the batch reading ends");
  if (p.read->tables.totals.subjectCount == 0 && p.read->tables.totals.fileCount == 0) return;
  WriterView view = p.View();
  const ListingInput input{list, settings, p.read->tables, p.read->newList, p.store};
  BatchLog log(p.screen);
  Check(WriteNewListBatch(view, input, log).written, "the new list is written");
  Check(WriteUploadBulletinsBatch(view, input, UploadOrder::ByDate, log).written,
        "the uploads by date are written");
  Check(WriteUploadBulletinsBatch(view, input, UploadOrder::ByName, log).written,
        "the uploads by name are written");
  Check(WriteSubjectBulletinsBatch(view, input, log).written, "the subject lists are written");
  Check(WriteCatalogueBatch(view, input, CatalogueKind::Html, log).written, "the page is written");
  Check(WriteCatalogueBatch(view, input, CatalogueKind::Json, log).written, "the document is written");
}

// The new list written line by line from the same tables.
std::string NewListByLines(Presentation& p, const ListSource& list, const Settings& settings) {
  ListTables tables = p.read->tables;
  NewListPlan plan = p.read->newList;
  plan.copyable = false;
  MemoryStore store;
  WriterView view = p.View();
  BatchLog log(p.screen);
  Check(WriteNewListBatch(view, {list, settings, tables, plan, store}, log).written,
        "the new list is written line by line");
  return store.files["MASTER.$$$"];
}

void RunInteractive(Presentation& p, const ListSource& list, const Settings& settings) {
  p.read.emplace(ReadMasterListInteractive(p.screen, p.host, p.windows, list, ReadSettingsOf(settings)));
  Check(p.read->outcome == ReadOutcome::Read, "the interactive reading ends");
  WriterView view = p.View();
  const ListingInput input{list, settings, p.read->tables, p.read->newList, p.store};
  Check(WriteNewListInteractive(view, input).written, "the new list is written interactively");
  Check(WriteSubjectBulletinsInteractive(view, input).written, "the subject lists are written interactively");
  Check(WriteUploadBulletinsInteractive(view, input, UploadOrder::ByDate).written,
        "the uploads by date are written interactively");
  Check(WriteUploadBulletinsInteractive(view, input, UploadOrder::ByName).written,
        "the uploads by name are written interactively");
}

}  // namespace
}  // namespace catalox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const ListSource list{kListName, std::string_view(bytes)};

  Presentation batch;
  const Settings settings = FuzzSettings(batch.host.Now());
  RunBatch(batch, list, settings);
  const ListTotals& totals = batch.read->tables.totals;
  CheckTotals(totals, CountLines(list, settings));
  if (totals.subjectCount == 0 && totals.fileCount == 0) return 0;
  CheckListings(batch.store.files, totals);
  Check(batch.store.files["MASTER.$$$"] == NewListByLines(batch, list, settings),
        "the new list copied in spans is the one written line by line");

  Presentation interactive;
  RunInteractive(interactive, list, settings);
  const ListTotals& again = interactive.read->tables.totals;
  Check(again.fileCount == totals.fileCount && again.subjectCount == totals.subjectCount &&
            again.totalBytes == totals.totalBytes,
        "both readings give the same totals");
  Check(SameListings(batch.store.files, interactive.store.files),
        "both presentations write the same listings");
  return 0;
}

// The master list: arbitrary bytes as MASTER.LST, read and written by a whole batch run
// (/L/D/N/S/H/J), then read and written again through the interactive presentations.
//
// Checked on every input: the run ends with status 0 exactly when the list has subjects or
// files; the master list is never changed; no temporary file is left; every listing is made
// of CR LF lines and holds no code-0 byte; the totals agree with the lines as the line
// reader and ClassifyLine see them; both presentations write the same files; the page is
// well formed and the JSON document parses, with the reading's totals.
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/configuration.h"
#include "core/program_state.h"
#include "core/startup.h"
#include "fuzz_support.h"
#include "listing/line_class.h"
#include "listing/line_reader.h"
#include "listing/master_list_reader.h"
#include "output/writers.h"
#include "support/html_check.h"
#include "support/scripted_host.h"

namespace catalox::fuzz {
namespace {

constexpr const char* kListName = "MASTER.LST";
// A wide upload window, so that most dates a fuzzer makes land in the uploads tables.
constexpr const char* kConfiguration =
    "Fuzz Board\r\nFuzzing since 2026\r\n*.LST\r\nMASTER.LST\r\n9999\r\n0\r\n";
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
Counted CountLines(const Settings& settings) {
  Counted counted;
  LineReader reader;
  DosError error;
  Check(reader.Open(kListName, error), "the list opens for counting");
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

// The page is well formed and lists a row for every file of its subjects and every upload;
// the document parses and gives the reading's totals.
void CheckCatalogue(const ListTotals& totals) {
  const testing::HtmlCheck page = testing::CheckHtml(ReadWholeFile("MASTER.HTM"));
  Check(page.error.empty(), "the page is well formed");
  const nlohmann::json doc = nlohmann::json::parse(ReadWholeFile("MASTER.JSON"), nullptr, false);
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

void CheckNoTemporaries() {
  for (const std::string& name : WorkingDirectoryNames())
    Check(name.find(".catalox-") == std::string::npos, "no temporary file is left behind");
}

std::array<std::string, kListings.size()> ReadListings() {
  std::array<std::string, kListings.size()> contents;
  for (std::size_t i = 0; i < kListings.size(); ++i) {
    Check(FileExists(kListings[i]), "every listing is written");
    contents[i] = ReadWholeFile(kListings[i]);
    CheckListing(contents[i]);
  }
  return contents;
}

// The interactive reading and writers on a fresh state; no keyboard, so nothing waits.
void RunInteractive(const Settings& settings, const ListTotals& batchTotals) {
  ScriptedHost host;
  host.SetHasKeyboard(false);
  ProgramState state(host);
  state.settings = settings;
  state.listFileName = kListName;
  ReadContext reading{state.screen, state.host, state.windows, state.tables, state.settings,
                      state.listFileName};
  DosError error;
  Check(ReadMasterListInteractive(reading, error) == ReadOutcome::Read, "the interactive reading ends");
  Check(state.tables.totals.fileCount == batchTotals.fileCount &&
            state.tables.totals.subjectCount == batchTotals.subjectCount &&
            state.tables.totals.totalBytes == batchTotals.totalBytes,
        "both readings give the same totals");
  WriterContext writers{state.screen, state.host, state.windows, state.settings,
                        state.tables, state.listFileName, state.spinnerTick};
  Check(WriteNewListInteractive(writers).written, "the new list is written interactively");
  Check(WriteSubjectBulletinsInteractive(writers).written, "the subject lists are written interactively");
  Check(WriteUploadBulletinsInteractive(writers, UploadOrder::ByDate).written,
        "the uploads by date are written interactively");
  Check(WriteUploadBulletinsInteractive(writers, UploadOrder::ByName).written,
        "the uploads by name are written interactively");
}

}  // namespace
}  // namespace catalox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  EnterWorkDirectory();
  EmptyWorkingDirectory();
  const std::string list(reinterpret_cast<const char*>(data), size);
  Check(WriteWholeFile(kConfigurationName, kConfiguration) && WriteWholeFile(kListName, list),
        "the input files are written");

  ScriptedHost host;
  host.SetHasKeyboard(false);
  ProgramState state(host);
  const int status = RunProgram(state, std::string(kListName) + " /L/D/N/S/H/J");
  Check(ReadWholeFile(kListName) == list, "the master list is never changed");
  CheckNoTemporaries();

  const ListTotals& totals = state.tables.totals;
  CheckTotals(totals, CountLines(state.settings));
  const bool usable = totals.subjectCount > 0 || totals.fileCount > 0;
  Check(status == (usable ? 0 : 1), "the run succeeds exactly when the list has subjects or files");
  if (!usable) {
    for (const char* name : kListings) Check(!FileExists(name), "an unusable list writes no listing");
    return 0;
  }
  const auto batchListings = ReadListings();
  CheckCatalogue(totals);

  RunInteractive(state.settings, totals);
  Check(ReadWholeFile(kListName) == list, "the master list is never changed");
  CheckNoTemporaries();
  Check(ReadListings() == batchListings, "both presentations write the same listings");
  return 0;
}

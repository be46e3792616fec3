// The master list made from file areas (catalox --make-list): arbitrary bytes as one of its
// inputs on a small board of two areas, chosen by the first byte:
//   0 the areas file            1 the first area's FILES.BBS   2 its DESCRIPT.ION
//   3 an upload's archive file  4 an upload's FILE_ID.DIZ, put in a ZIP or 7-Zip archive
//   5 the second area's directory entries, one a line: a type byte and a name (a file, a
//     directory, a link to a missing file, a link or a hard link to the entry before, a
//     pipe, or a line of the area's FILES.BBS)
//   6 KRB11.CNF, whose first two lines head the list
// Slashes in an areas file become underscores, so that no area lies outside the board.
//
// Checked on every input: the run ends with status 0 or 1, its standard error holds only
// "catalox: " lines and neither output a control byte; after an error the previous list is
// as it was and no temporary file is left. A list that was written is made of CR LF lines
// that read back as written: eight head lines that are no header, file or totals line, then
// per area a subject header, file lines each with its continuation lines (at most twenty for
// a description from an archive) and an empty line, then the totals line. Its counts are
// those of the run's summary and of the totals line, and the list check finds nothing in it
// and agrees with those counts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "fuzz_support.h"
#include "listing/line_class.h"
#include "make_list/list_layout.h"
#include "make_list/make_list_run.h"
#include "model/dates.h"
#include "support/archive_fixture.h"

namespace catalox::fuzz {
namespace {

enum class Kind { AreasFile, FilesBbs, DescriptIon, Archive, Diz, Entries, Headings };
constexpr int kKinds = 7;
constexpr std::size_t kMostEntries = 64;

const std::string kAreas = "board/AREAS.CNF";
const std::string kList = "board/MASTER.LST";
const std::string kPreviousList = "the previous list\r\n";
const std::string kUpload = "board/a2/UPLOAD.ZIP";

void MakeBoard() {
  Check(std::filesystem::create_directories("board/a1") && std::filesystem::create_directories("board/a2"),
        "the board's directories are made");
  Check(WriteWholeFile(kAreas, "Files|a1\r\nUploads|a2\r\n") &&
            WriteWholeFile("board/a1/FILES.BBS",
                           "TELIX.ZIP  Telix terminal program\r\n  with ZMODEM\r\nGONE.ZIP  Taken off line\r\n") &&
            WriteWholeFile("board/a1/TELIX.ZIP", std::string(64, 'x')) &&
            WriteWholeFile("board/a1/readme.txt", "hello") && WriteWholeFile(kList, kPreviousList),
        "the board's files are written");
}

// A name for a directory entry: no "/" and no code 0, never "." or "..".
std::string EntryName(std::string_view bytes) {
  std::string name(bytes);
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  if (name.empty() || name == "." || name == "..") name += "x";
  return name;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The second area's entries, one a line of the input; a name made already is skipped, so
// that nothing here opens a pipe and waits.
void MakeEntries(std::string_view bytes) {
  std::string filesBbs;
  std::string previous = "UPLOAD.ZIP";
  std::size_t count = 0;
  for (std::size_t start = 0; start < bytes.size() && count < kMostEntries; ++count) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const std::string name = EntryName(line.substr(1));
    const std::string path = "board/a2/" + name;
    const std::string before = "board/a2/" + previous;
    if (Exists(path)) continue;
    switch (static_cast<unsigned char>(line[0]) % 7) {
      case 0: WriteWholeFile(path, std::string(line.size() % 5, 'f')); break;
      case 1: mkdir(path.c_str(), 0755); break;
      case 2: symlink("/nonexistent/catalox-fuzz", path.c_str()); break;
      case 3: symlink(previous.c_str(), path.c_str()); break;
      case 4: link(before.c_str(), path.c_str()); break;
      case 5: mkfifo(path.c_str(), 0644); break;
      default: filesBbs += std::string(line.substr(1)) + "\r\n"; break;
    }
    previous = name;
  }
  if (!filesBbs.empty() && (!Exists("board/a2/FILES.BBS") || IsRegularFile("board/a2/FILES.BBS")))
    WriteWholeFile("board/a2/FILES.BBS", filesBbs);
}

void PutInput(Kind kind, InputBytes& input) {
  switch (kind) {
    case Kind::AreasFile: {
      std::string areas(input.Rest());
      for (char& c : areas)
        if (c == '/') c = '_';
      WriteWholeFile(kAreas, areas);
      break;
    }
    case Kind::FilesBbs: WriteWholeFile("board/a1/FILES.BBS", input.Rest()); break;
    case Kind::DescriptIon:
      std::filesystem::remove("board/a1/FILES.BBS");
      WriteWholeFile("board/a1/DESCRIPT.ION", input.Rest());
      break;
    case Kind::Archive: WriteWholeFile(kUpload, input.Rest()); break;
    case Kind::Diz: {
      const auto format = input.Byte() % 2 == 0 ? testing::ArchiveKind::Zip : testing::ArchiveKind::SevenZip;
      Check(testing::WriteArchive(kUpload, {{"FILE_ID.DIZ", std::string(input.Rest())}}, format),
            "the archive is written");
      break;
    }
    case Kind::Entries: MakeEntries(input.Rest()); break;
    case Kind::Headings: WriteWholeFile("KRB11.CNF", input.Rest()); break;
  }
}

bool HasControlByte(std::string_view text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 32 && c != '\n') || c == 127) return true;
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The numbers of a text in order, thousands commas read over.
std::vector<std::int64_t> Numbers(std::string_view line) {
  std::vector<std::int64_t> numbers;
  bool inNumber = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool digit = c >= '0' && c <= '9';
    if (digit && !inNumber) numbers.push_back(0);
    if (digit) numbers.back() = numbers.back() * 10 + (c - '0');
    // A comma between two digits groups thousands; any other character ends the number.
    const bool grouping = c == ',' && inNumber && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9';
    inNumber = digit || (grouping && inNumber);
  }
  return numbers;
}

// What the list's own lines count.
struct ListCounts {
  std::int64_t subjects = 0;
  std::int64_t files = 0;
  std::int64_t offline = 0;
  std::int64_t bytes = 0;
  std::int64_t lines = 0;
};

// The list's lines, each ended by CR LF and holding no line end, code 0 or Ctrl-Z.
std::vector<std::string> ListLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    Check(end != std::string::npos, "every line of the list ends in CR LF");
    const std::string line = bytes.substr(start, end - start);
    Check(line.find_first_of(std::string("\r\n\x1A", 3) + '\0') == std::string::npos,
          "a list line holds no line end, Ctrl-Z or code 0");
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

ListCounts ReadBack(const std::vector<std::string>& lines, bool secondAreaFromArchive) {
  ListCounts counts;
  counts.lines = static_cast<std::int64_t>(lines.size());
  Check(lines.size() >= 9, "the list has its head and its totals line");
  for (std::size_t i = 0; i < 8; ++i) {
    const LineClass c = ClassifyLine(lines[i]);
    Check(c == LineClass::BlankLine || c == LineClass::ContinuationLine || c == LineClass::OtherLine,
          "a head line is no header, file or totals line");
  }
  std::size_t at = 8;
  while (at + 1 < lines.size()) {
    Check(ClassifyLine(lines[at++]) == LineClass::SubjectHeader, "an area starts with its subject header");
    ++counts.subjects;
    while (at < lines.size()) {
      std::int64_t size = 0;
      const LineClass c = ClassifyLine(lines[at], size);
      if (!IsFileLine(c)) break;
      ++at;
      ++counts.files;
      if (c == LineClass::OfflineFile) ++counts.offline;
      counts.bytes += size;
      std::size_t continuations = 0;
      while (at < lines.size() && ClassifyLine(lines[at]) == LineClass::ContinuationLine) {
        ++continuations;
        ++at;
      }
      if (secondAreaFromArchive && counts.subjects == 2)
        Check(continuations <= kArchiveContinuationLimit, "an archive's description is cut at its limit");
    }
    Check(at < lines.size() && ClassifyLine(lines[at++]) == LineClass::BlankLine, "an empty line closes an area");
  }
  Check(at + 1 == lines.size() && ClassifyLine(lines[at]) == LineClass::TotalsLine, "the totals line ends the list");
  Check(TotalsLineBytes(lines[at]) == counts.bytes, "the totals line holds the bytes of the file lines");
  Check(Numbers(lines[at]).front() == counts.files, "the totals line holds the count of the file lines");
  return counts;
}

std::int32_t Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void CheckWrittenList(const std::string& out, bool secondAreaFromArchive) {
  const ListCounts counts = ReadBack(ListLines(ReadWholeFile(kList)), secondAreaFromArchive);
  const std::vector<std::string> outLines = Lines(out);
  Check(!outLines.empty() && outLines.back().starts_with(kList + ": "), "the summary ends standard output");
  Check(static_cast<std::int64_t>(outLines.size()) == counts.subjects + 1, "standard output has a line per area");
  // "LIST: A areas, F files (O offline), B bytes, W warnings ..."
  const std::vector<std::int64_t> summary = Numbers(outLines.back().substr(kList.size()));
  Check(summary.size() >= 5 && summary[0] == counts.subjects && summary[1] == counts.files &&
            summary[2] == counts.offline && summary[3] == counts.bytes,
        "the summary counts the list's lines");

  const CheckResult checked = CheckList(kList, Today());
  Check(checked.status == 0 && checked.error.empty(), "the list check finds nothing in a made list");
  const std::vector<std::string> report = Lines(checked.report);
  Check(report.size() == 1, "the list check's report is its summary alone");
  // "LIST: L lines, S subjects, N files on line, O off line, B bytes, 0 findings"
  Check(report[0].starts_with(kList + ": "), "the list check's summary names the list");
  const std::vector<std::int64_t> seen = Numbers(report[0].substr(kList.size()));
  Check(seen.size() == 6 && seen[0] == counts.lines && seen[1] == counts.subjects &&
            seen[2] + seen[3] == counts.files && seen[3] == counts.offline && seen[4] == counts.bytes,
        "the list check counts what the list holds");
}

// The name the list is written under until it is put in place.
bool TemporaryLeft() { return Exists("board/.MASTER.LST.catalox-" + std::to_string(getpid()) + ".tmp"); }

}  // namespace
}  // namespace catalox::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  InputBytes input(data, size);
  const auto kind = static_cast<Kind>(input.Byte() % kKinds);
  const InWorkDirectory inWorkDirectory;
  MakeBoard();
  PutInput(kind, input);

  std::ostringstream out;
  std::ostringstream err;
  const int status = RunMakeList({kAreas, kList, false, {}}, out, err);
  Check(status == 0 || status == 1, "the run ends with status 0 or 1");
  Check(!HasControlByte(out.str()) && !HasControlByte(err.str()), "no control byte reaches the terminal");
  for (const std::string& line : Lines(err.str())) {
    Check(line.starts_with("catalox: "), "every line of standard error is led by the program's name");
    Check(!line.starts_with("catalox: internal error:"), "every line is written as it reads back");
  }
  Check(!TemporaryLeft(), "no temporary file is left");
  if (status == 1) {
    Check(!err.str().empty(), "an error is told");
    Check(ReadWholeFile(kList) == kPreviousList, "after an error the previous list is as it was");
    return 0;
  }
  CheckWrittenList(out.str(), kind == Kind::Archive || kind == Kind::Diz);
  return 0;
}

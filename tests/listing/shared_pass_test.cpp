// A large list shared out in pieces on several threads against the same list read in one
// piece: the tables, the totals, the new list's plan and what the observer is told must be
// the same, whatever the pieces hold and wherever the cuts fall.
#include "listing/shared_pass.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "listing/cut_places.h"
#include "listing/line_class.h"
#include "listing/list_lines.h"
#include "listing/subject_summary.h"
#include "listing/unread_tail.h"
#include "model/dates.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace catalox {
namespace {

using testing::BusyList;
using testing::CrLfFile;
using testing::FileLine;
using testing::kPlaceStretch;
using testing::Places;
using testing::Hazard;

// The observer of a batch reading: the totals lines and the last count of lines read.
class QuietObserver : public PassObserver {
 public:
  Following Follows() const override { return Following::TotalsLines; }
  void LineRead(const PassProgress& progress, const LineReader&) override { lines = progress.lineCount; }
  void LineHandled(std::string_view line, LineClass lineClass, const PassProgress&, const ListTables&) override {
    seen.push_back(std::to_string(static_cast<int>(lineClass)) + ":" + std::string(line));
  }
  std::int64_t lines = 0;
  std::vector<std::string> seen;
};

struct Reading {
  PassEnd end = PassEnd::Finished;
  ListTables tables;
  NewListPlan plan;
  QuietObserver observer;
  std::size_t cuts = 0;
  std::optional<UnreadTail> unread;  // what a Ctrl-Z left unread, as the sysop is told
};

Reading Read(const ListSource& source, unsigned threads) {
  Reading r;
  ReadSettings settings;
  settings.todayDay = DateToDayNumber("07/15/90");
  settings.cutoffDay = DateToDayNumber("06/15/90");
  settings.sharing = {threads, 1, kPlaceStretch};  // pieces as small as the reader allows
  LineReader reader;
  EXPECT_TRUE(reader.Open(source));
  r.cuts = PassCuts(reader, settings.sharing).size();
  ScriptedHost host;
  r.end = RunReaderPass(reader, r.tables, r.plan, settings, host, r.observer);
  r.unread = UnreadAfterCtrlZ(reader, source, r.observer.lines);
  return r;
}

void ExpectSameReading(const Reading& shared, const Reading& whole, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_EQ(shared.end, whole.end);
  const ListTotals& s = shared.tables.totals;
  const ListTotals& w = whole.tables.totals;
  EXPECT_EQ(std::tie(s.subjectCount, s.fileCount, s.onlineCount, s.offlineCount, s.totalBytes, s.databaseBytes, s.uploadCount),
            std::tie(w.subjectCount, w.fileCount, w.onlineCount, w.offlineCount, w.totalBytes, w.databaseBytes, w.uploadCount));
  ASSERT_EQ(shared.tables.subjects.size(), whole.tables.subjects.size());
  for (std::size_t n = 0; n < whole.tables.subjects.size(); ++n) {
    const SubjectEntry& a = shared.tables.subjects[n];
    const SubjectEntry& b = whole.tables.subjects[n];
    ASSERT_EQ(SubjectTitle(a), SubjectTitle(b)) << n;
    ASSERT_EQ(std::tie(a.summariesStored, a.onlineFiles, a.offlineFiles, a.onlineBytes),
              std::tie(b.summariesStored, b.onlineFiles, b.offlineFiles, b.onlineBytes)) << n;
  }
  ASSERT_EQ(shared.tables.uploads.size(), whole.tables.uploads.size());
  for (std::size_t n = 0; n < whole.tables.uploads.size(); ++n) {
    const UploadEntry& a = shared.tables.uploads[n];
    const UploadEntry& b = whole.tables.uploads[n];
    ASSERT_EQ(std::tie(a.line, a.nameKey, a.dayNumber), std::tie(b.line, b.nameKey, b.dayNumber)) << n;
  }
  const NewListPlan& sp = shared.plan;
  const NewListPlan& wp = whole.plan;
  EXPECT_EQ(std::tie(sp.copyable, sp.title, sp.bodyStart, sp.bodyEnd, sp.endsAtTotals, sp.readEnd, sp.length),
            std::tie(wp.copyable, wp.title, wp.bodyStart, wp.bodyEnd, wp.endsAtTotals, wp.readEnd, wp.length));
  ASSERT_EQ(sp.marks.size(), wp.marks.size());
  for (std::size_t m = 0; m < wp.marks.size(); ++m) {
    ASSERT_EQ(std::tie(sp.marks[m].offset, sp.marks[m].skipped, sp.marks[m].subject),
              std::tie(wp.marks[m].offset, wp.marks[m].skipped, wp.marks[m].subject)) << m;
  }
  EXPECT_EQ(Places(shared.tables), Places(whole.tables));
  EXPECT_EQ(shared.observer.seen, whole.observer.seen);
  EXPECT_EQ(shared.observer.lines, whole.observer.lines);
  ASSERT_EQ(shared.unread.has_value(), whole.unread.has_value());
  if (whole.unread) {
    EXPECT_EQ(std::tie(shared.unread->line, shared.unread->lines, shared.unread->bytes),
              std::tie(whole.unread->line, whole.unread->lines, whole.unread->bytes));
  }
}

TEST(SharedPass, PiecesReadOnThreadsGiveWhatOneReadingGives) {
  using namespace std::string_literals;
  const std::string totals = "  812 Files,  35261442 Bytes In Database\r\n";
  const std::vector<std::pair<std::string, std::vector<Hazard>>> lists = {
      {"plain", {}},
      {"totals lines in the middle", {{900, totals}, {2100, "1,812 Files, 99 Bytes In Database\r\n\r\n"}}},
      {"split groups and loose files", {{700, FileLine("LOOSE.ZIP", "10", "07/10/90", "no header") + "\r\n\r\n"},
                                        {1500, "\r\n\r\n" + FileLine("ODD.ZIP", "OFFLINE", "07/10/90", "x") + "\r\n\r\n"}}},
      {"other lines", {{1200, std::string(40, '#') + "\r\nX\r\n"}}},
      {"a stray LF and a NUL", {{1000, "Odd\nline\r\n"}, {2000, "Nul\0led\r\n"s}}},
      {"a Ctrl-Z part way", {{1800, "Last\r\n\x1a rest\r\n"}}},
      {"a Ctrl-Z inside a line", {{1800, "La\x1ast\r\n rest\r\n"}}},
      {"a bare CR", {{1300, "Bare\rline\r\n"}}},
  };
  for (const auto& [label, hazards] : lists) {
    const std::string bytes = BusyList(2600, hazards);
    const ListSource source{"LIST", bytes};
    const Reading whole = Read(source, 1);
    for (const unsigned threads : {2U, 3U, 8U}) {
      const Reading shared = Read(source, threads);
      EXPECT_EQ(shared.cuts, threads - 1) << label;
      ExpectSameReading(shared, whole, label + " on " + std::to_string(threads) + " threads");
    }
  }
}

TEST(SharedPass, AListOnDiskIsSharedOutAsInMemory) {
  testing::TempDir dir;
  const std::string bytes = BusyList(2600, {});
  dir.Write("LIST.LST", bytes);
  const Reading whole = Read(ListSource{"LIST", bytes}, 1);
  const Reading shared = Read(ListSource{dir.Path("LIST.LST"), std::nullopt}, 4);
  EXPECT_EQ(shared.cuts, 3U);
  ExpectSameReading(shared, whole, "on disk");
  ASSERT_TRUE(shared.plan.file);
  EXPECT_TRUE(shared.plan.file->Unchanged(dir.Path("LIST.LST")));
}

// The bytes with every `from` made `to`.
std::string Replaced(std::string_view bytes, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t next = bytes.find(from, at);
    out += bytes.substr(at, next - at);
    if (next == std::string_view::npos) return out;
    out += to;
    at = next + from.size();
  }
}

// A list is cut only where a subject header follows a blank line of a CR-ended list; one with
// nowhere to cut, or of Linux lines, is read in one piece, and so is a list whose first piece
// would end within its head lines or whose tables grow large.
TEST(SharedPass, ListsWithoutPlacesToCutAreReadInOnePiece) {
  const std::string busy = BusyList(2600, {});
  // A second line as long as the rest: the first cut falls right after the third line.
  const std::string shortHead = "Head\r\n" + std::string(busy.size(), 'h') + "\r\n\r\nSubject\r\n" + busy.substr(60);
  // Entries of more than a megabyte a piece: read in one piece, they are not held twice.
  std::vector<std::string> many = {"", "", "", "", "", "Many Subjects", "", ""};
  for (int n = 1; n <= 60000; ++n) {
    many.push_back("Subject " + std::to_string(n));
    many.push_back(FileLine("F" + std::to_string(n) + ".ZIP", "1234", "07/10/90", "Recent"));
    many.push_back("");
  }
  const std::vector<std::tuple<std::string, std::string, std::size_t>> lists = {
      {"no blank lines", Replaced(busy, "\r\n\r\n", "\r\n"), 0},
      {"Linux lines", Replaced(busy, "\r\n", "\n"), 0},
      {"a head of three lines", shortHead, 2},
      {"large tables", CrLfFile(many), 3}};
  for (const auto& [label, bytes, cuts] : lists) {
    const ListSource source{"LIST", bytes};
    const Reading shared = Read(source, 4);
    EXPECT_EQ(shared.cuts, cuts) << label;
    ExpectSameReading(shared, Read(source, 1), label);
  }
}

// Places that look like a header after a blank line but read otherwise, each before the one
// genuine place in the second half of a list: the cut must fall at the genuine one.
TEST(SharedPass, CutsFallOnlyWhereTheLinesReadAsAHeaderAfterABlankLine) {
  using namespace std::string_literals;
  const std::string half(200'000, 'x');  // one long line: nowhere to cut in it
  const std::vector<std::pair<std::string, std::string>> nearMisses = {
      {"after a kept LF", "Tail\n\r\n\r\nHidden\r\n"},
      {"after a code 0", "Tail\0\r\n\r\nHidden\r\n"s},
      {"a header of 34", "Tail\r\n\r\n" + std::string(34, 'H') + "\r\n"},
      {"a header of 1", "Tail\r\n\r\nH\r\n"},
      {"a tab in it", "Tail\r\n\r\nHe\tad\r\n"},
      {"a bare CR after it", "Tail\r\n\r\nHead\rer\r\n"},
      {"no blank line", "Tail\r\nHead\r\n"}};
  for (const auto& [label, nearMiss] : nearMisses) {
    const std::string start = "Head\r\n" + half + "\r\n";
    const std::string before = start + nearMiss + "More\r\n\r\n";
    // Shorter than the first half: the search for the cut starts before the near miss.
    const std::string bytes = before + "Real\r\n" + std::string(half.size() - 1000, 'y') + "\r\n";
    ASSERT_LT(bytes.size() / 2, start.size());
    LineReader reader;
    ASSERT_TRUE(reader.Open(ListSource{"LIST", bytes}));
    EXPECT_EQ(PassCuts(reader, {2, 1}), std::vector<std::uint64_t>{before.size()}) << label;
  }
}

// The places a reading notes are, in each stretch of the list that has any, the first line
// where the pass could cut it (worked out here from every line's start), each with the
// subject headers before it; none come after a Ctrl-Z that ends the reading, and a list of
// Linux lines, which is not cut, has them too but no pieces to cut at them.
TEST(SharedPass, EachStretchOfTheListNotesItsFirstPlaceToCut) {
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"plain", BusyList(900, {})},
      {"hazards", BusyList(900, {{100, FileLine("LOOSE.ZIP", "10", "07/10/90", "x") + "\r\n\r\n"},
                                 {300, "\r\n\r\nX\r\n\r\n" + std::string(34, 'H') + "\r\n\r\n"},
                                 {500, "Odd\nline\r\n"}})},
      {"a Ctrl-Z part way", BusyList(900, {{600, "Last\r\n\x1a rest\r\n"}})},
  };
  for (const auto& [label, bytes] : lists) {
    const ListSource source{"LIST", bytes};
    const Reading reading = Read(source, 1);
    LineReader reader;
    ASSERT_TRUE(reader.Open(source));
    std::vector<std::pair<std::uint64_t, std::int32_t>> expected;
    std::int32_t headers = 0;
    std::string_view line;
    for (std::uint64_t at = reader.Consumed(); reader.NextLine(line); at = reader.Consumed()) {
      const bool newStretch = expected.empty() || expected.back().first / kPlaceStretch != at / kPlaceStretch;
      if (newStretch && CutsAt(reader, at)) expected.emplace_back(at, headers);
      if (ClassifyLine(line) == LineClass::SubjectHeader) ++headers;
    }
    EXPECT_GT(expected.size(), 100U) << label;
    EXPECT_EQ(Places(reading.tables), expected) << label;
    const std::vector<ListPiece> pieces = PiecesAtPlaces(reader, reading.tables.cutPlaces, bytes.size());
    ASSERT_EQ(pieces.size(), expected.size() + 1) << label;
    EXPECT_EQ(pieces.front().start, 0U);
    EXPECT_EQ(pieces.back().end, std::numeric_limits<std::uint64_t>::max());
    for (std::size_t n = 1; n < pieces.size(); ++n) {
      ASSERT_EQ(pieces[n].start, pieces[n - 1].end) << label;
      ASSERT_EQ(std::pair(pieces[n].start, pieces[n].headersBefore), expected[n - 1]) << label;
    }
    // Another list than the one read: its length, or bytes where a place was.
    EXPECT_TRUE(PiecesAtPlaces(reader, reading.tables.cutPlaces, bytes.size() + 1).empty()) << label;
    std::string moved = bytes;
    moved[reading.tables.cutPlaces[5].offset - 3] = 'x';
    LineReader movedReader;
    ASSERT_TRUE(movedReader.Open(ListSource{"LIST", moved}));
    EXPECT_TRUE(PiecesAtPlaces(movedReader, reading.tables.cutPlaces, moved.size()).empty()) << label;
  }
  const std::string linux = Replaced(BusyList(900, {}), "\r\n", "\n");
  LineReader reader;
  ASSERT_TRUE(reader.Open(ListSource{"LIST", linux}));
  EXPECT_TRUE(PiecesAtPlaces(reader, Read(ListSource{"LIST", linux}, 1).tables.cutPlaces, linux.size()).empty());
}

TEST(SharedPass, AStopEndsTheSharedReading) {
  const std::string bytes = BusyList(2600, {});
  ReadSettings settings;
  settings.sharing = {4, 1};
  LineReader reader;
  ASSERT_TRUE(reader.Open(ListSource{"LIST", bytes}));
  ScriptedHost host;
  host.RequestStop();
  ListTables tables;
  NewListPlan plan;
  QuietObserver observer;
  EXPECT_EQ(RunReaderPass(reader, tables, plan, settings, host, observer), PassEnd::Stopped);
}

}  // namespace
}  // namespace catalox

// The new list's body copied in spans of the master list against the same list written line
// by line: the same bytes on every kind of list, the line-by-line path for a list whose lines
// would change or that changed since its reading, and the progress told between pieces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "output/new_list_writer.h"
#include "output/writer_rig.h"

namespace catalox {
namespace {

using namespace std::string_literals;
using testing::CrLfFile;
using testing::FileLine;

// A file of the source tree, such as "examples/MASTER.LST".
std::string SourceFile(const std::string& name) {
  // Binary mode keeps the CR LF line ends as they are. A file that cannot be opened gives an empty
  // string.
  std::ifstream in(std::string(CATALOX_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string File(const std::string& name, const std::string& size) {
  return FileLine(name, size, "06/20/95", "A file of " + name);
}

// Two subjects with two groups of files each, a continuation line, a header right after a
// file line, a long header (left out), and lines after the totals line.
std::vector<std::string> BoardLines() {
  // The eight head lines, with the title on the sixth; the body starts at the ninth line, "Games".
  std::vector<std::string> lines = {"", "", "", "", "", "  The Board's Files  ", "", ""};
  const std::vector<std::string> body = {
      "Games", File("A.ZIP", "1000"), File("B.ZIP", "OFFLINE"), "", File("C.ZIP", "250"),
      "            and a second line of its description, long enough", "",
      "Utilities", File("D.ZIP", "300"), "Tools right after a file line", File("E.ZIP", "40"), "",
      "A subject header far too long to be one at all, left out", File("F.ZIP", "7"), "", "",
      "     3 Files, 1597 Bytes In Database", "after the totals", File("G.ZIP", "9"), ""};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

std::string Board() { return CrLfFile(BoardLines()); }

// Replaces the first occurrence. The text must contain it, otherwise replace throws
// std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// A master list and whether its reading should find the body fit for copying.
struct SpanCase {
  const char* name;
  std::string list;
  bool copied;  // the body is copied in spans
};

// Lists of both kinds. A body can be copied when its raw bytes already are what the line-by-line
// path would write; a stray line end, a zero byte or an unfinished last line in it rules that out.
// The same oddity in the head lines does not, as the head is outside the copied spans.
std::vector<SpanCase> SpanCases() {
  std::vector<std::string> headFiles = BoardLines();
  headFiles[2] = "Early Header";
  headFiles[3] = File("H1.ZIP", "10");
  headFiles[7] = File("H2.ZIP", "20");  // the blank line 9 closes no subject in the body
  // Takes the place of "Games", so the first files of the body follow no header there.
  headFiles[8] = "";
  std::vector<std::string> noTotals = BoardLines();
  // Drops the totals line, the three lines after it and one of the two blank lines before it, so
  // the list ends with a file line and a blank line.
  noTotals.resize(noTotals.size() - 5);
  const std::string board = Board();
  // More subjects than the plan holds marks for: written line by line.
  std::vector<std::string> manySubjects = BoardLines();
  // Keeps the head lines alone, then adds 70000 small subjects. Each ends in a blank line after a
  // file, a place that takes a mark.
  manySubjects.resize(8);
  for (int n = 0; n < 70000; ++n) {
    manySubjects.push_back("Subject " + std::to_string(n));
    manySubjects.push_back(File("M.ZIP", "5"));
    manySubjects.push_back("");
  }
  return {
      {"board", board, true},
      {"boardFixture", SourceFile("tests/output/fixtures/board/MASTER.LST"), true},
      {"headHeaderFixture", SourceFile("tests/output/fixtures/head-header/MASTER.LST"), true},
      {"looseFilesFixture", SourceFile("tests/output/fixtures/loose-files/MASTER.LST"), true},
      {"exampleBoard", SourceFile("examples/MASTER.LST"), true},
      {"filesInTheHeadLines", CrLfFile(headFiles), true},
      {"noTotalsLine", CrLfFile(noTotals), true},
      {"ctrlZAfterTheLastLine", CrLfFile(noTotals) + "\x1a" + "ignored\r\n", true},
      {"codeZeroInTheHeadLines", "\0\r\n"s + board, true},
      {"lastLineWithoutLineEnd", CrLfFile(noTotals) + "Last", false},
      {"ctrlZInsideALine", CrLfFile(noTotals) + "Half\x1a", false},
      {"codeZeroInAFileLine", Replaced(board, "A file of C", "A file\0 of C"s), false},
      {"strayLfInAFileLine", Replaced(board, "A file of C", "A file\nof C"), false},
      {"strayCrInABlankLine", Replaced(board, "\r\n\r\nUtilities", "\r\n\r\r\nUtilities"), false},
      {"allCrOnly", [&] {
         std::string cr = board;
         std::erase(cr, '\n');
         return cr;
       }(), false},
      {"moreSubjectsThanMarks", CrLfFile(manySubjects), false},
      {"lfOnly", [&] {
         std::string lf = board;
         std::erase(lf, '\r');
         return lf;
       }(), false},
  };
}

enum class Where { Memory, DiskList, Disk };  // the list, and the listings
// Indexed by the value of Where, so the order must stay that of the enum.
const char* const kWhereNames[] = {"InMemory", "ListOnDisk", "OnDisk"};

// The parameter holds an index into SpanCases() and not the case itself; the test builds the lists
// again and picks its own.
class Spans : public testing::WriterTest,
              public ::testing::WithParamInterface<std::tuple<std::size_t, Where>> {
 protected:
  Spans() {
    if (std::get<1>(GetParam()) == Where::Disk) UseDisk();
    if (std::get<1>(GetParam()) == Where::DiskList) UseDiskList();
  }

  // Writes under the same name each time, so the text is returned before a second writing replaces
  // it.
  std::string WriteNewList() {
    WriterView view = View();
    const ListingInput input = Input();
    BatchLog log(screen, 10);
    EXPECT_TRUE(WriteNewListBatch(view, input, log).written);
    return ReadFile("MASTER.$$$");
  }

  // The new list as the line-by-line path writes it from the same tables.
  std::string WriteByLines() {
    // Clearing the flag sends the writer down the line-by-line path with the tables otherwise
    // unchanged. The old value is put back so that the plan is again as the reading left it.
    const bool copyable = newList.copyable;
    newList.copyable = false;
    std::string written = WriteNewList();
    newList.copyable = copyable;
    return written;
  }
};

TEST_P(Spans, TheBodyCopiedInSpansIsTheSameAsWrittenLineByLine) {
  const SpanCase c = SpanCases()[std::get<0>(GetParam())];
  ReadList(c.list);
  // Without this check a list wrongly found unfit would still pass below, since both texts would
  // then come from the line-by-line path.
  EXPECT_EQ(newList.copyable, c.copied);
  const std::string spans = WriteNewList();
  const std::string lines = WriteByLines();
  // The place of the first difference, not the whole texts: a list may be megabytes long.
  const auto differ = std::mismatch(spans.begin(), spans.end(), lines.begin(), lines.end());
  // When one text is the beginning of the other, the place reported is the end of the shorter one.
  EXPECT_TRUE(spans == lines) << "first difference at byte " << differ.first - spans.begin() << " of "
                              << spans.size() << " and " << lines.size();
  EXPECT_EQ(spans.find('\0'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lists, Spans,
                         ::testing::Combine(::testing::Range<std::size_t>(0, SpanCases().size()),
                                            ::testing::Values(Where::Memory, Where::DiskList, Where::Disk)),
                         [](const auto& info) {
                           // The case name and the place together make each test name unique, such
                           // as "boardInMemory".
                           return std::string(SpanCases()[std::get<0>(info.param)].name) +
                                  kWhereNames[static_cast<int>(std::get<1>(info.param))];
                         });

class SpanPlan : public testing::WriterTest {};

TEST_F(SpanPlan, TheReadingMarksTheTotalsAndTheLeftOutLines) {
  const std::string list = Board();
  ReadList(list);
  const NewListPlan& plan = newList;
  ASSERT_TRUE(plan.copyable);
  // The title line has blanks on both sides, which the plan leaves off.
  EXPECT_EQ(plan.title, "The Board's Files");
  EXPECT_EQ(plan.bodyStart, list.find("Games"));
  // The body ends where the totals line starts, so the old totals are not copied with it.
  EXPECT_EQ(plan.bodyEnd, list.find("     3 Files"));
  EXPECT_TRUE(plan.endsAtTotals);
  // The long header is left out by a mark whose skipped length reaches from its first byte to the
  // start of the F.ZIP line.
  const std::size_t longHeader = list.find("A subject header far");
  std::vector<std::tuple<std::uint64_t, std::uint64_t, std::int32_t>> marks;
  // Tuples of offset, skipped bytes and subject can be compared as one list.
  for (const BodyMark& m : plan.marks) marks.emplace_back(m.offset, m.skipped, m.subject);
  // The search finds the end of the text's line followed by an empty line; adding 2 steps over the
  // first CR LF to the offset of the blank line itself.
  const auto blankAfter = [&](const std::string& text) { return list.find("\r\n\r\n", list.find(text)) + 2; };
  // Blank lines that follow a group of files are marked with nothing skipped and the number of the
  // subject they belong to. The one after F.ZIP still has subject 4, like the one after E.ZIP,
  // because the long header opens no subject. The second blank line in a row gets no mark.
  EXPECT_EQ(marks, (std::vector<std::tuple<std::uint64_t, std::uint64_t, std::int32_t>>{
                       {blankAfter("B.ZIP"), 0, 2},
                       {blankAfter("and a second line"), 0, 2},
                       {blankAfter("E.ZIP"), 0, 4},
                       {longHeader, list.find("F.ZIP") - longHeader, 0},
                       {blankAfter("F.ZIP"), 0, 4}}));
}

// The list on disk changed after its reading: the new list is what the line-by-line path
// writes from the file as it is now.
class ChangedList : public testing::WriterTest {
 protected:
  ChangedList() { UseDisk(); }

  // With true the plan still offers the copy, and the writer has to notice by itself that the file
  // has changed. With false it gives the text to compare with.
  std::string WriteNewList(bool copyable) {
    newList.copyable = copyable;
    WriterView view = View();
    const ListingInput input = Input();
    BatchLog log(screen, 10);
    EXPECT_TRUE(WriteNewListBatch(view, input, log).written);
    return ReadFile("MASTER.$$$");
  }

  // Sets the access and the modification time alike, to the nanosecond given.
  static void SetModified(const std::string& name, timespec when) {
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  }
};

TEST_F(ChangedList, AChangeInSizeTimeOrFileIsWrittenLineByLine) {
  const std::string list = Board();
  // Swaps one letter, so the length stays the same and the size cannot give the change away.
  const std::string sameSize = Replaced(list, "A.ZIP", "Z.ZIP");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"grown", [&] { MakeFile(listFileName, list + File("X.ZIP", "5") + "\r\n"); }},
      {"cut short", [&] { ASSERT_EQ(truncate(listFileName.c_str(), 300), 0); }},
      {"same size, new time", [&] {
         // Written in place: the file and its size stay the same and its time is what differs.
         const int fd = open(listFileName.c_str(), O_WRONLY);
         ASSERT_EQ(pwrite(fd, sameSize.data(), sameSize.size(), 0), static_cast<ssize_t>(sameSize.size()));
         close(fd);
         // A fixed time far in the past, so the difference does not depend on how fine the file
         // system's clock is.
         SetModified(listFileName, {1000000000, 0});
       }},
      {"another file, same size and time", [&] {
         struct stat before {};
         ASSERT_EQ(stat(listFileName.c_str(), &before), 0);
         MakeFile("OTHER.LST", sameSize);
         // The other file takes over the old modification time, and its size matches already.
         // After the rename what tells it apart is its identity, such as the inode number.
         SetModified("OTHER.LST", before.st_mtim);
         ASSERT_EQ(rename("OTHER.LST", listFileName.c_str()), 0);
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    // Each round reads the original list again, since the round before left the file changed.
    ReadList(list);
    // The copy must be on offer before the change, or the comparison below would say nothing about
    // turning it down.
    ASSERT_TRUE(newList.copyable);
    change();
    const std::string written = WriteNewList(true);
    // The second writing reads the same changed file, so equal texts mean that the first one used
    // the file as it is now and not the plan's old offsets.
    EXPECT_EQ(written, WriteNewList(false));
    EXPECT_TRUE(written.ends_with("\r\n"));
  }
}

TEST_F(SpanPlan, TheInteractiveScreenIsTheSameOnBothPaths) {
  // A long totals line and much after it, so that the gauge shows whether the copy counts
  // the totals line as read.
  const std::string board = Replaced(Board(), "Files, 1597", "Files, " + std::string(400, ' ') + "1597");
  // Twenty lines of 70 characters after the totals line, which are no part of the new list but
  // count in the length of the file.
  ReadList(board + CrLfFile(std::vector<std::string>(20, std::string(70, 'x'))));
  ASSERT_TRUE(newList.copyable);
  std::vector<TextScreen> screens;
  for (const bool copyable : {true, false}) {
    newList.copyable = copyable;
    // Reset with the answer for each pass, so the second pass meets its own prompt.
    prompted = false;
    AnswerPromptWithEnter();
    WriterView view = View();
    ASSERT_TRUE(WriteNewListInteractive(view, Input()).written);
    // Two screens per pass, at the prompt and at the end: 0 and 1 come from the copy, 2 and 3 from
    // the line-by-line path.
    screens.push_back(atPrompt);
    screens.push_back(screen);
  }
  EXPECT_TRUE(testing::SameRows(screens[0], screens[2], 1, 25));  // the gauge short of 100%
  EXPECT_TRUE(testing::SameRows(screens[1], screens[3], 1, 25));
}

TEST_F(SpanPlan, ProgressIsToldAfterEachPieceOfALongBody) {
  std::vector<std::string> lines(8, "");
  lines.push_back("Everything");
  for (int n = 0; n < 180000; ++n) lines.push_back(File("F" + std::to_string(n) + ".ZIP", "100"));
  lines.push_back("");
  const std::string list = CrLfFile(lines);
  // More than twice the piece size of 4 MiB, so at least two full pieces are copied before the
  // rest.
  ASSERT_GT(list.size(), 9u << 20);
  ReadList(list);
  ASSERT_TRUE(newList.copyable);
  std::vector<std::uint64_t> done;
  // Collects the positions in the master list as they are told; the length that comes with them
  // must always be that of the whole list.
  NewListSteps steps{[] {}, [] {}, [&](std::uint64_t at, std::uint64_t length) {
                       EXPECT_EQ(length, list.size());
                       done.push_back(at);
                     }};
  WriterView view = View();
  ASSERT_TRUE(WriteNewListFile(view, Input(), steps).written);
  const std::uint64_t start = newList.bodyStart;
  const std::uint64_t piece = 4 << 20;
  // Two full pieces from the start of the body, then the rest up to the last blank line. That line
  // follows a file and so has a mark, which ends the span before its two bytes, CR and LF: hence
  // the size less 2. The full size is then told twice.
  EXPECT_EQ(done, (std::vector<std::uint64_t>{start + piece, start + 2 * piece, list.size() - 2,
                                              list.size(), list.size()}));
}

}  // namespace
}  // namespace catalox

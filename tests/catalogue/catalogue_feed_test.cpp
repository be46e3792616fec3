// The catalogue's pass over the list: which subjects and files reach the formatter, with
// what figures, descriptions and marks, and the subject each recent upload stands in.
#include "catalogue/catalogue_feed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "catalogue/catalogue_text.h"
#include "catalogue_rig.h"
#include "model/text_layout.h"
#include "output/upload_bulletins.h"

namespace catalox::testing {
namespace {

// Writes down what the feed hands on: one text per subject begun, per file with its
// continuation lines (only once the file is ended) and per subject ended.
class Recorder : public CatalogueFormatter {
 public:
  void Begin(const CatalogueHead&) override { events.push_back("begin"); }
  void SubjectBegin(const CatalogueSubject& s) override {
    events.push_back("subject " + std::to_string(s.number) + " " + s.name);
  }
  // The text is only started here and held in file_, since continuation lines may still follow.
  // FileEnd hands it to events, so a file the feed never ends is missing from the record and the
  // comparison fails.
  void FileBegin(const CatalogueFile& f) override {
    char iso[kIsoDateSize];
    // A written length of 0 means the day number gave no date. The list's own date text is then
    // shown in square brackets, as in "[13/45/26]" for B.ZIP, which keeps a bad date apart from an
    // ISO one in the expected events.
    const std::size_t written = WriteIsoDate(iso, f.dayNumber);
    const std::string date = written > 0 ? std::string(iso, written) : "[" + std::string(f.dateText) + "]";
    // Assigning, not appending, matters: FileEnd has moved the previous text out, and a moved-from
    // string has no dependable content.
    file_ = "file " + std::string(f.name) + " " + (f.offline ? std::string("OFFLINE") : std::to_string(f.size)) +
            " " + date + (f.recent ? " recent" : "") + " {" + std::string(f.description) + "}";
  }
  // Both forms are kept, the line with its marker and the text without it, split by a bar. A line
  // holding just a marker therefore shows as "{||}": the marker, the separator and an empty text.
  void FileContinued(std::string_view line, std::string_view text) override {
    file_ += " + {" + std::string(line) + "|" + std::string(text) + "}";
  }
  void FileEnd() override { events.push_back(std::move(file_)); }
  void SubjectEnd(const CatalogueSubject& s) override {
    // Figures are compared only when the subject is marked as counted. For the small board they
    // are 2/1/1234667: two files on line, one off line, and 1234567 + 100 bytes, the off-line file
    // adding none.
    events.push_back(s.counted ? "end " + std::to_string(s.online) + "/" + std::to_string(s.offline) + "/" +
                                     std::to_string(s.bytes)
                               : "end, no figures");
  }
  void End(const CatalogueHead&, const RecentUploads&) override { events.push_back("done"); }
  std::vector<std::string> events;

 private:
  std::string file_;
};

// One list and the exact events it must give, in order; the name labels a failed comparison.
struct FeedCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> events;
};

class CatalogueFeedTest : public CatalogueTest {
 protected:
  // Feeds the lines to a recorder over the tables of the last reading; `uploads` is left as
  // the feed leaves it.
  std::vector<std::string> Feed(const std::vector<std::string>& lines) {
    Recorder recorder;
    const CatalogueHead head{settings, tables, kBoardDay};
    // Built anew on each call from the upload table as it stands at that moment, so the list must
    // have been read, and any sort of the table done, before Feed is called. It must also precede
    // the feed, which is given a reference to it.
    uploads.emplace(tables);
    // Begin and End are called here around the feed, so "begin" and "done" frame whatever the feed
    // itself reports.
    recorder.Begin(head);
    CatalogueFeed feed(head, recorder, *uploads);
    for (const std::string& line : lines) feed.Line(line);
    // Only this call tells the feed that no line follows. A list whose last line is the header
    // "Third" still has to give "end, no figures".
    feed.Finish();
    recorder.End(head, *uploads);
    return recorder.events;
  }
  // Optional because it is made from tables that a test fills first; kept in the fixture so that
  // subjects can be looked up after Feed has returned.
  std::optional<RecentUploads> uploads;
};

TEST_F(CatalogueFeedTest, SubjectsAndFilesReachTheFormatterInListOrder) {
  // The 32 blanks put the marker in column 33, where the description of a file line starts.
  const std::string more = std::string(32, ' ') + "| more";
  // Recent is judged from 12/22/26 with 30 upload days: 12/20/26 and tomorrow's 12/23/26 are
  // marked, while 12/24/26 and the dates of 1990 are not.
  const std::vector<FeedCase> cases = {
      {"a subject with a continuation line, off-line and old files",
       SmallBoard(),
       {"begin", "subject 1 Utilities",
        "file NEW.ZIP 1234567 2026-12-20 recent {A recent utility} + {| its second line|its second line}",
        "file GONE.ZIP OFFLINE 1990-01-15 {Kept off line}", "file OLD.ZIP 100 1990-01-15 {An old one}",
        "end 2/1/1234667", "done"}},
      {"files before the first header are left out; a continuation after a blank line is no one's; "
       "a blank line closes a subject of no files with zeros, the end of the list closes nothing",
       {FileLine("LOOSE.ZIP", "10", "12/20/26", "No subject"), "", "  Games  ",
        FileLine("A.ZIP", "10", "12/21/26", "First"), "", more, "Empty", "", "Last",
        FileLine("B.ZIP", "20", "13/45/26", "Bad date, never recent")},
       {"begin", "subject 1 Games", "file A.ZIP 10 2026-12-21 recent {First}", "end 1/0/10",
        "subject 2 Empty", "end 0/0/0", "subject 3 Last",
        "file B.ZIP 20 [13/45/26] {Bad date, never recent}", "end, no figures", "done"}},
      {"a header straight after a header, and one at the end, have no blank line to close them",
       {"First", "Second", FileLine("A.ZIP", "10", "01/15/90", "xyz"), "", "Third"},
       {"begin", "subject 1 First", "end, no figures", "subject 2 Second", "file A.ZIP 10 1990-01-15 {xyz}",
        "end 1/0/10", "subject 3 Third", "end, no figures", "done"}},
      {"an off-line file dated today is not marked recent; one after tomorrow neither",
       {"Mixed", FileLine("OFF.ZIP", "OFFLINE", "12/22/26", "Off"),
        FileLine("TOMORROW.ZIP", "5", "12/23/26", "Tomorrow"),
        FileLine("LATER.ZIP", "5", "12/24/26", "Later"), ""},
       {"begin", "subject 1 Mixed", "file OFF.ZIP OFFLINE 2026-12-22 {Off}",
        "file TOMORROW.ZIP 5 2026-12-23 recent {Tomorrow}", "file LATER.ZIP 5 2026-12-24 {Later}",
        "end 2/1/10", "done"}},
      {"each continuation line without its blanks, and the text it adds without its marker",
       {"Notes", FileLine("A.ZIP", "5", "01/15/90", "First line  "), std::string(32, ' ') + "+ plus marker   ",
        std::string(12, ' ') + "|no blank after the bar", std::string(40, ' ') + "plain  text, two blanks kept",
        std::string(32, ' ') + "|   ", std::string(32, ' ') + "|| double", ""},
       {"begin", "subject 1 Notes",
        "file A.ZIP 5 1990-01-15 {First line} + {+ plus marker|plus marker} + {|no blank after the bar|no blank "
        "after the bar} + {plain  text, two blanks kept|plain  text, two blanks kept} + {||} + {|| double|| double}",
        "end 1/0/5", "done"}},
  };
  for (const FeedCase& c : cases) {
    // The same lines are first read as the master list, which fills the tables, and then fed one
    // by one.
    ReadList(c.lines);
    EXPECT_EQ(Feed(c.lines), c.events) << c.name;
  }
}

// The uploads table holds no subjects and the bulletins sort it in place: each upload gets
// the subject of its line, whatever order the table is in; a line above the first header
// gives none.
TEST_F(CatalogueFeedTest, EachRecentUploadGetsTheSubjectOfItsLine) {
  // Five of the six files are recent, OLD.ZIP being the exception. The SAME.ZIP line stands under
  // both headers with identical text, so the line alone cannot tell which subject an upload
  // belongs to.
  const std::vector<std::string> lines = {
      FileLine("LOOSE.ZIP", "10", "12/20/26", "Above the first header"),
      "First",
      FileLine("SAME.ZIP", "10", "12/21/26", "The same line twice"),
      FileLine("B.ZIP", "10", "12/01/26", "Other"),
      "",
      "Second",
      FileLine("OLD.ZIP", "10", "01/01/90", "Not recent"),
      FileLine("SAME.ZIP", "10", "12/21/26", "The same line twice"),
      FileLine("C.ZIP", "10", "12/21/26", "Third"),
      ""};
  ReadList(lines);
  // The empty optional leaves the table in the order of the reading. The list is read once, so the
  // later sorts work on the same table, one after the other.
  for (const std::optional<UploadOrder> sorted :
       {std::optional<UploadOrder>{}, std::optional(UploadOrder::ByName), std::optional(UploadOrder::ByDate)}) {
    if (sorted) SortUploads(tables, *sorted);
    Feed(lines);
    std::vector<std::pair<std::string, std::int32_t>> got;
    // The name is cut from the first twelve columns of the line and its padding trimmed.
    for (const UploadEntry* upload : uploads->ByDate())
      got.emplace_back(std::string(TrimBlanks(upload->line.substr(0, 12))), uploads->Subject(*upload));
    // The two uploads of the same line may take their subjects either way round.
    ASSERT_EQ(got.size(), 5u);
    // Puts the SAME.ZIP pair in subject order, so 2 then 1 compares equal to 1 then 2. Two uploads
    // both given the same subject would still fail.
    if (got[2].second < got[1].second) std::swap(got[1], got[2]);
    // Newest day first, and C.ZIP before SAME.ZIP within 12/21/26. LOOSE.ZIP has subject 0, the
    // value for an upload above the first header.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::int32_t>>{
                       {"C.ZIP", 2}, {"SAME.ZIP", 1}, {"SAME.ZIP", 2}, {"LOOSE.ZIP", 0}, {"B.ZIP", 1}}))
        << (sorted ? "after a sort of the table" : "in list order");
  }
}

}  // namespace
}  // namespace catalox::testing

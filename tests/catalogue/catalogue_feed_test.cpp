// The catalogue's pass over the list: which subjects and files reach the formatter, with
// what figures, descriptions and marks.
#include "catalogue/catalogue_feed.h"

#include <gtest/gtest.h>

#include "catalogue/catalogue_text.h"
#include "catalogue_rig.h"

namespace catalox::testing {
namespace {

// Writes down what the feed hands on, one text per call.
class Recorder : public CatalogueFormatter {
 public:
  void Begin(const CatalogueHead&) override { events.push_back("begin"); }
  void SubjectBegin(const CatalogueSubject& s) override {
    events.push_back("subject " + std::to_string(s.number) + " " + s.name + " " +
                     std::to_string(s.online) + "/" + std::to_string(s.offline) + "/" +
                     std::to_string(s.bytes));
  }
  void File(const CatalogueFile& f) override {
    std::string date;
    if (!AppendIsoDate(date, f.dayNumber)) date = "[" + std::string(f.dateText) + "]";
    events.push_back("file " + std::string(f.name) + " " +
                     (f.offline ? std::string("OFFLINE") : std::to_string(f.size)) + " " + date +
                     (f.recent ? " recent" : "") + " {" + std::string(f.description) + "}");
  }
  void SubjectEnd() override { events.push_back("end"); }
  void End(const CatalogueHead&) override { events.push_back("done"); }
  std::vector<std::string> events;
};

struct FeedCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> events;
};

class CatalogueFeedTest : public CatalogueTest {};

TEST_F(CatalogueFeedTest, SubjectsAndFilesReachTheFormatterInListOrder) {
  const std::string more = std::string(32, ' ') + "| more";
  const std::vector<FeedCase> cases = {
      {"a subject with its continuation line joined, off-line and old files",
       SmallBoard(),
       {"begin", "subject 1 Utilities 2/1/1234667",
        "file NEW.ZIP 1234567 2026-12-20 recent {A recent utility\n| its second line}",
        "file GONE.ZIP OFFLINE 1990-01-15 {Kept off line}", "file OLD.ZIP 100 1990-01-15 {An old one}",
        "end", "done"}},
      {"files before the first header are left out; a continuation after a blank line is no one's",
       {FileLine("LOOSE.ZIP", "10", "12/20/26", "No subject"), "", "  Games  ",
        FileLine("A.ZIP", "10", "12/21/26", "First"), "", more, "Empty", "", "Last",
        FileLine("B.ZIP", "20", "13/45/26", "Bad date, never recent")},
       {"begin", "subject 1 Games 1/0/10", "file A.ZIP 10 2026-12-21 recent {First}", "end",
        "subject 2 Empty 0/0/0", "end", "subject 3 Last 0/0/0",
        "file B.ZIP 20 [13/45/26] {Bad date, never recent}", "end", "done"}},
      {"an off-line file dated today is not marked recent; one after tomorrow neither",
       {"Mixed", FileLine("OFF.ZIP", "OFFLINE", "12/22/26", "Off"),
        FileLine("TOMORROW.ZIP", "5", "12/23/26", "Tomorrow"),
        FileLine("LATER.ZIP", "5", "12/24/26", "Later"), ""},
       {"begin", "subject 1 Mixed 2/1/10", "file OFF.ZIP OFFLINE 2026-12-22 {Off}",
        "file TOMORROW.ZIP 5 2026-12-23 recent {Tomorrow}", "file LATER.ZIP 5 2026-12-24 {Later}",
        "end", "done"}},
  };
  for (const FeedCase& c : cases) {
    ReadList(c.lines);
    Recorder recorder;
    const CatalogueHead head{settings, tables, kBoardDay};
    recorder.Begin(head);
    CatalogueFeed feed(head, recorder);
    for (const std::string& line : c.lines) feed.Line(line);
    feed.Finish();
    recorder.End(head);
    EXPECT_EQ(recorder.events, c.events) << c.name;
  }
}

}  // namespace
}  // namespace catalox::testing

// A large list read interactively in pieces on several threads against the same list
// followed line by line: the screen it ends on must be the same.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "listing/cut_places.h"
#include "listing/line_reader.h"
#include "listing/list_lines.h"
#include "listing/shared_pass.h"
#include "model/dates.h"
#include "model/keys.h"
#include "model/screen_text.h"
#include "reading_screens/master_list_reader.h"
#include "support/scripted_host.h"
#include "ui/window_stack.h"

namespace catalox {
namespace {

using testing::BusyList;
using testing::CrLfFile;
using testing::FileLine;
using testing::kPlaceStretch;
using testing::Places;

// The interactive reading's screen at its closing report, and its tables.
struct ShownReading {
  ReadOutcome outcome = ReadOutcome::Read;
  TextScreen screen;
  ListTables tables;
  NewListPlan newList;
  std::size_t cuts = 0;
};

ShownReading ReadShown(const std::string& bytes, unsigned threads) {
  ShownReading r;
  ReadSettings settings;
  settings.todayDay = DateToDayNumber("07/15/90");
  settings.cutoffDay = DateToDayNumber("06/15/90");
  settings.sharing = {threads, 1, kPlaceStretch};
  const ListSource source{"LIST", bytes};
  LineReader reader;
  EXPECT_TRUE(reader.Open(source));
  r.cuts = PassCuts(reader, settings.sharing, true).size();
  TextScreen screen;
  WindowStack windows;
  ScriptedHost host;
  host.AttachScreen(screen);
  host.OnEmptyRead([&](ScriptedHost& h) {  // at the closing report's prompt
    r.screen = screen;
    h.QueueKey(keys::Enter);
    h.OnEmptyRead(nullptr);
  });
  MasterListRead read = ReadMasterListInteractive(screen, host, windows, source, settings);
  r.outcome = read.outcome;
  r.tables = std::move(read.tables);
  r.newList = std::move(read.newList);
  return r;
}

// A list whose last piece on two threads is one subject of short lines: small subjects, then
// one as long as them over the place where the last cut is looked for, then the last one.
std::string OneSubjectLast() {
  const std::string small = BusyList(1200, {});
  std::vector<std::string> big = {"Big subject"};
  for (int f = 0; big.size() * 64 < small.size(); ++f)
    big.push_back(FileLine("B" + std::to_string(f) + ".ZIP", std::to_string(100 + f), "01/15/89", "Big"));
  big.push_back("");
  std::vector<std::string> last = {"Last subject"};
  for (int f = 0; f < 40000; ++f) last.push_back(FileLine("Z" + std::to_string(f) + ".ZIP", "OFFLINE", "07/10/90", "z"));
  return small.substr(0, small.rfind("  123 Files")) + CrLfFile(big) + CrLfFile(last);
}

// The interactive reading of a large list reads all but its last piece on threads and takes
// up the last one with its screen as the lines before left it: the screen at the end must be
// the one that following every line gives, whatever the last lines were. A totals line or a
// Ctrl-Z before the last piece has the list read in one piece.
TEST(SharedPass, TheInteractiveReadingEndsOnTheScreenOfFollowingEveryLine) {
  using namespace std::string_literals;
  const std::vector<std::tuple<std::string, std::string>> lists = {
      {"plain", BusyList(2600, {})},
      {"hazards", BusyList(2600, {{700, FileLine("LOOSE.ZIP", "10", "07/10/90", "x") + "\r\n\r\n"},
                                  {1200, std::string(40, '#') + "\r\n"}, {2000, "Nul\0led\r\n"s}})},
      {"only OFFLINE files at the end", BusyList(2600, {}, 1500)},
      {"a long line last", BusyList(2600, {{2590, std::string(300, 'L') + "\r\n"}})},
      {"a totals line part way", BusyList(2600, {{900, "  812 Files,  35261442 Bytes In Database\r\n"}})},
      {"a Ctrl-Z part way", BusyList(2600, {{1800, "Last\r\n\x1a rest\r\n"}})},
      {"one subject in the last piece", OneSubjectLast()},
  };
  for (const auto& [label, bytes] : lists) {
    const ShownReading whole = ReadShown(bytes, 1);
    ASSERT_NE(RenderScreenText(whole.screen).find("Total lines in input file"), std::string::npos) << label;
    for (const unsigned threads : {2U, 8U}) {
      const ShownReading shared = ReadShown(bytes, threads);
      SCOPED_TRACE(label + " on " + std::to_string(threads) + " threads");
      if (label == "one subject in the last piece") {
        EXPECT_GE(shared.cuts, 1U);  // none in the two long subjects
      } else {
        EXPECT_EQ(shared.cuts, threads - 1);
      }
      EXPECT_EQ(shared.outcome, whole.outcome);
      EXPECT_EQ(RenderScreenText(shared.screen), RenderScreenText(whole.screen));
      EXPECT_TRUE(shared.screen.cells == whole.screen.cells);
      EXPECT_EQ(shared.tables.totals.fileCount, whole.tables.totals.fileCount);
      EXPECT_EQ(shared.newList.marks.size(), whole.newList.marks.size());
      EXPECT_EQ(shared.tables.totals.uploadCount, whole.tables.totals.uploadCount);
      EXPECT_EQ(Places(shared.tables), Places(whole.tables));
    }
  }
}

}  // namespace
}  // namespace catalox

// The interactive program in a real terminal (tmux) on a copy of the example board, as an
// operator uses it: pick the list, read it, write a listing from the menu, quit.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace catalox::e2e {
namespace {

bool RowIs(const Rows& rows, int row, const std::string& text) {
  return rows.size() >= 25 && rows[static_cast<std::size_t>(row - 1)].rfind(text, 0) == 0;
}

void WaitForRow(const Tmux& tmux, int row, const std::string& text) {
  ASSERT_TRUE(tmux.WaitFor([&](const Rows& rows) { return RowIs(rows, row, text); }))
      << "row " << row << " never began with \"" << text << "\"\n"
      << Dump(tmux.Rows());
}

std::tm Today() {
  const std::time_t now = std::time(nullptr);
  std::tm day{};
  localtime_r(&now, &day);
  return day;
}

TEST(Interactive, PickReadWriteTheSubjectBulletinsAndQuitAsBatchModeWould) {
  REQUIRE_TMUX();
  const std::tm startDay = Today();
  TempDir dir;
  CopyExampleBoard(dir);
  Tmux tmux(80, 25, dir.Root(), AroundRun());
  WaitForRow(tmux, 25, "Press <Enter> to pick from list...");
  tmux.SendKeys({"Enter"});
  WaitForRow(tmux, 25, "Highlight desired file and press <Enter>...");
  EXPECT_TRUE(AnyRowHas(tmux.Rows(), "\u2551 MASTER.LST ")) << Dump(tmux.Rows());
  tmux.SendKeys({"Enter"});
  // The reading's closing report.
  ASSERT_TRUE(tmux.WaitFor([](const Rows& rows) {
    return AnyRowHas(rows, "48 Total lines in input file") &&
           RowIs(rows, 25, "Press <Enter> to continue...");
  })) << Dump(tmux.Rows());
  EXPECT_TRUE(AnyRowHas(tmux.Rows(), "Totals line from MASTER.LST")) << Dump(tmux.Rows());
  tmux.SendKeys({"Enter"});

  // The main menu over the statistics, item 1 described.
  WaitForRow(tmux, 25, "Writes New Master List to Disk");
  Rows rows = tmux.Rows();
  EXPECT_NE(rows[3].find("Subjects:     6      Files:     23      OFFLine:      4"),
            std::string::npos)
      << Dump(rows);
  EXPECT_NE(rows[8].find("\u2551 New File List   \u2551"), std::string::npos) << Dump(rows);
  EXPECT_NE(rows[19].find("\u2551 Quit to DOS     \u2551"), std::string::npos) << Dump(rows);

  // Down to "Subjects List", past the separators.
  tmux.SendKeys({"Down", "Down", "Down", "Down"});
  WaitForRow(tmux, 25, "Creates Subject Totals BLT's");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor([](const Rows& r) {
    return AnyRowHas(r, "ANSI  List Written to Disk!") &&
           RowIs(r, 25, "Press <Enter> to continue...");
  })) << Dump(tmux.Rows());
  tmux.SendKeys({"Enter"});
  WaitForRow(tmux, 25, "Creates Subject Totals BLT's");
  tmux.SendKeys({"Escape"});
  WaitForExit(tmux, 0);
  ExpectTerminalGivenBack(tmux, dir);

  // Batch mode on a fresh copy of the board writes the same bytes.
  TempDir batchDir;
  CopyExampleBoard(batchDir);
  const ProcessResult batch = RunProcess({CATALOX_BINARY, "MASTER.LST", "/S"}, batchDir.Root());
  ASSERT_TRUE(batch.exited && batch.status == 0) << batch.out << batch.err;
  if (Today().tm_yday != startDay.tm_yday)
    GTEST_SKIP() << "the day changed: the listings' dates differ";
  for (const char* name : {"MASTBLT.SBJ", "MASTBLTG.SBJ"}) {
    EXPECT_FALSE(dir.Read(name).empty()) << name;
    EXPECT_EQ(dir.Read(name), batchDir.Read(name)) << name;
  }
  EXPECT_EQ(dir.Read("MASTER.$$$"), "") << "nothing else was written";
}

}  // namespace
}  // namespace catalox::e2e

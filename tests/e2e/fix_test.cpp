// catalox --fix LIST OUT run as a sysop runs it: no terminal, no KRB11.CNF, the report on
// standard output, errors on standard error; then the batch run on OUT counts every file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "listing/list_lines.h"

namespace catalox::e2e {
namespace {

using testing::CrLfFile;

// Indented, dash dates, comma sizes, a line of blanks, a banner, no totals line: a person
// counts four files, 3,221,816 bytes of them on line, in two subjects.
const std::string kOldList = CrLfFile(
    {std::string(50, '='), "  The Harbour Light BBS: all files on line, by area", std::string(50, '='), "", "", "", "",
     "", "Communications", " QMPRO120.ZIP  612,880  07-02-94 Qmodem Pro 1.20 comm program",
     " PROCOMM2.ZIP  offline  10-11-95 Procomm Plus test drive", "  ", "*** Archivers and Compression ***************",
     " PKZ204G.EXE   202,574  02-01-93 PKZIP 2.04g", " DOOM.ZIP    2,406,362  12-10-93 Doom shareware"});

TEST(FixRun, MendsTheListAndTheBatchRunOnOutCountsEveryFile) {
  TempDir dir;
  dir.Write("OLD.LST", kOldList);
  WriteConfiguration(dir);
  const ProcessResult fixed = RunProcess({CATALOX_BINARY, "--fix", "old.lst", "NEW.LST"}, dir.Root());
  ASSERT_TRUE(fixed.exited) << fixed.err;
  EXPECT_EQ(fixed.status, 0) << fixed.out;
  EXPECT_EQ(fixed.err, "");
  EXPECT_NE(fixed.out.find("old.lst:13: fixed: 45-character banner written as subject header \"Archivers and "
                           "Compression\"\n"),
            std::string::npos)
      << fixed.out;
  EXPECT_TRUE(fixed.out.ends_with("NEW.LST: 17 lines, 2 subjects, 3 files on line, 1 off line, 3,221,816 bytes\n"))
      << fixed.out;
  EXPECT_EQ(dir.Read("OLD.LST"), kOldList);

  const ProcessResult batch = RunProcess({CATALOX_BINARY, "NEW.LST", "/S"}, dir.Root());
  ASSERT_TRUE(batch.exited);
  EXPECT_EQ(batch.status, 0) << batch.out << batch.err;
  const std::string bulletin = dir.Read("NEWBLT.SBJ");
  EXPECT_NE(bulletin.find("    2 - Total Subjects                        3 Files, Using   3,221,816 Bytes"),
            std::string::npos)
      << bulletin;

  const ProcessResult checked = RunProcess({CATALOX_BINARY, "--check", "NEW.LST"}, dir.Root());
  EXPECT_EQ(checked.status, 0) << checked.out;
}

TEST(FixRun, RefusesItsOwnListAndBadArgumentsWithStatus2) {
  TempDir dir;
  dir.Write("OLD.LST", kOldList);
  const std::string usage = "catalox: --fix takes two names: catalox --fix LIST OUT\n";
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--fix", "OLD.LST", "old.lst"}, "catalox: old.lst: not written: it is the list OLD.LST itself\n"},
      {{"--fix", "NONE.LST", "NEW.LST"}, "catalox: NONE.LST: No such file or directory\n"},
      {{"--fix", "OLD.LST"}, usage},
      {{"--fix", "OLD.LST", "NEW.LST", "MORE.LST"}, usage},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {CATALOX_BINARY};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult r = RunProcess(argv, dir.Root());
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(dir.Read("OLD.LST"), kOldList);
}

}  // namespace
}  // namespace catalox::e2e

// catalox --check LIST run as a sysop runs it: no terminal, no KRB11.CNF, the report on
// standard output, what keeps the list from being read on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "listing/list_lines.h"

namespace catalox::e2e {
namespace {

using testing::CrLfFile;
using testing::FileLine;

const std::string kHead = CrLfFile(std::vector<std::string>(8, std::string(40, '=')));
// These figures deliberately differ from the single entry above them: the report counts the
// entries it reads, and the clean list still ends with 0 findings.
const std::string kTotals = "    12 Files, 1000 Bytes In Database";

struct CheckCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string out;
  std::string err;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name as the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckRun : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckRun, PrintsTheReportAndEndsWithItsStatus) {
  const CheckCase& c = GetParam();
  TempDir dir;
  // Both lists are written for every case, so a case differs from the others only in its
  // arguments.
  dir.Write("CLEAN.LST",
            kHead + CrLfFile({"Utilities", FileLine("A.ZIP", "1000", "03/14/93", "A file read as it looks"), "",
                              kTotals}));
  dir.Write("FAULT.LST",
            kHead + CrLfFile({"Utilities", FileLine("A.ZIP", "7,307", "03/14/93", "A comma in the size"), "",
                              kTotals}));
  std::vector<std::string> argv = {CATALOX_BINARY};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  const ProcessResult r = RunProcess(argv, dir.Root());
  // A run that was killed or timed out has status -1 and would only confuse the comparisons below.
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
}

const std::string kUsage = "catalox: --check takes one list: catalox --check LIST\n";

// Status 0 means no findings, 1 a list with findings, and 2 a list that could not be opened or a
// wrong number of names. The report repeats the name as it was typed, even where the file was
// found under another case, and shows an ESC byte as ^[. Reading "7,307" stops at the comma, which
// is why the total is 7 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckRun,
    ::testing::Values(
        CheckCase{"CleanList", {"--check", "CLEAN.LST"}, 0,
                  "CLEAN.LST: 12 lines, 1 subject, 1 file on line, 0 off line, 1,000 bytes, 0 findings\n", ""},
        CheckCase{"NameInOtherCase", {"--check", "clean.lst"}, 0,
                  "clean.lst: 12 lines, 1 subject, 1 file on line, 0 off line, 1,000 bytes, 0 findings\n", ""},
        CheckCase{"ListWithAFinding", {"--check", "FAULT.LST"}, 1,
                  "FAULT.LST:10: warning: size \"7,307\" is written with a thousands separator: the reader counts 7 "
                  "bytes\n"
                  "FAULT.LST: 12 lines, 1 subject, 1 file on line, 0 off line, 7 bytes, 1 finding: 1 size read "
                  "otherwise\n",
                  ""},
        CheckCase{"MissingList", {"--check", "NONE.LST"}, 2, "", "catalox: NONE.LST: No such file or directory\n"},
        CheckCase{"EscapeInTheName", {"--check", "a\x1b[2Jb.lst"}, 2, "",
                  "catalox: a^[[2Jb.lst: No such file or directory\n"},
        CheckCase{"NoList", {"--check"}, 2, "", kUsage},
        CheckCase{"TwoLists", {"--check", "CLEAN.LST", "FAULT.LST"}, 2, "", kUsage}));

}  // namespace
}  // namespace catalox::e2e

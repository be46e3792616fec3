// catalox --make-list on a small board made in a temporary directory, as a sysop would set it
// up: the list made byte for byte, read back by a batch run, and the errors that leave the
// previous list as it was.
#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/e2e_support.h"
#include "support/archive_fixture.h"
#include "support/file_times.h"

namespace catalox::e2e {
namespace {

using testing::ArchiveMembers;
using testing::SetLocalChangeTime;
using testing::WriteArchive;

// Ends each line with CR LF, the last one too, so an expected text built with it also checks that
// the list closes with a line end. No lines give an empty text.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A file of the board with its size and its local date of last change.
void MakeBoardFile(const TempDir& dir, const std::string& name, std::size_t size, int year, int month, int day) {
  // The bytes are filler: a .ZIP made here has a size and a date but no archive inside.
  dir.Write(name, std::string(size, 'x'));
  // The date is set after the write, which would otherwise replace it with the present time. A
  // failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(SetLocalChangeTime(dir.Path(name), year, month, day));
}

// Three areas and an empty one: FILES.BBS in code page 437 with a comment, a description of
// three lines; a missing file and a link whose target is missing; an unnamed ZIP that
// describes itself; an unnamed file without a description; a FILES.BBS in UTF-8; a
// DESCRIPT.ION with quoted names, one of them no 8.3 name, and an area name too long for a
// header.
void MakeBoard(const TempDir& dir) {
  WriteConfiguration(dir);
  // The directories come first because the files and the link below are made inside them. Nothing
  // is put in files/empty, so that area gives a header and no file lines.
  for (const char* area : {"files/comm", "files/games", "files/util", "files/empty"})
    std::filesystem::create_directories(dir.Path(area));
  dir.Write("AREAS.CNF",
            "; The areas of the board, in board order\r\n"
            "Communications|files/comm\r\n"
            "\r\n"
            "# the games have their own list\r\n"
            "Games|files/games\r\n"
            "Utilities for the Sysop and the Callers|files/util\r\n"
            "Empty Area|files/empty\r\n");

  // The TELIX351.ZIP description goes on over two more lines, one marked with a bar and one only
  // indented. The banner of dashes names no file and does not appear in the expected list.
  dir.Write("files/comm/FILES.BBS",
            CrLf({"------------ Communications ------------",
                  "TELIX351.ZIP  [03] Telix 3.51 terminal program with ZMODEM, SALT scripts and a "
                  "dialling directory of 200 entries",
                  "              | Needs 640K",
                  "  and a 16550 UART",
                  "GONE.ZIP      Taken off line: on CD-ROM 3",
                  "OLDCOMM.ZIP   The old comm program, on the shelf"}));
  // A link can be made to a target that does not exist. The test counts on /cdrom/OLDCOMM.ZIP
  // being absent from the machine it runs on; with that file there, OLDCOMM.ZIP would not be a
  // broken link.
  std::filesystem::create_symlink("/cdrom/OLDCOMM.ZIP", dir.Path("files/comm/OLDCOMM.ZIP"));
  // This date shows up in the list: GONE.ZIP and OLDCOMM.ZIP have no file to take one from, so
  // both are expected with 10/11/95.
  ASSERT_TRUE(SetLocalChangeTime(dir.Path("files/comm/FILES.BBS"), 1995, 10, 11));
  MakeBoardFile(dir, "files/comm/TELIX351.ZIP", 387214, 1993, 3, 14);
  // FILES.BBS does not name this archive, so its description can come only from FILE_ID.DIZ, here
  // the second member. Byte B3 is expected unchanged in the list, and the indent of the second
  // line is replaced by the list's own.
  ASSERT_TRUE(WriteArchive(dir.Path("files/comm/NEWCOMM.ZIP"),
                           {{"NEWCOMM.EXE", "MZ"}, {"FILE_ID.DIZ", "NewComm 1.0 \xB3 a comm program\r\n  for DOS\r\n"}}));
  ASSERT_TRUE(SetLocalChangeTime(dir.Path("files/comm/NEWCOMM.ZIP"), 1996, 1, 2));
  MakeBoardFile(dir, "files/comm/readme.txt", 512, 1994, 7, 2);

  // The literals are split after \x9C and \xA7 because the next letters, f and a, are hex digits
  // and would be read as part of the escape. The expected list has the dash as a hyphen, the curly
  // quotes as plain ones, the c with cedilla as byte 87, and a question mark for the snowman,
  // which code page 437 lacks.
  dir.Write("files/games/FILES.BBS",
            "DOOM.ZIP  Doom \xE2\x80\x94 the \xE2\x80\x9C" "first\xE2\x80\x9D episode, \xC3\xA7" "a va\r\n"
            "CHESS.ZIP  Chess \xE2\x98\x83 for two\r\n");
  MakeBoardFile(dir, "files/games/DOOM.ZIP", 2394117, 1993, 12, 10);
  // The name is in lower case on disk and in upper case in FILES.BBS. The two must be matched, and
  // the list shows the spelling of FILES.BBS.
  MakeBoardFile(dir, "files/games/chess.zip", 44000, 1992, 5, 6);

  // The quotes let a name hold a blank. MY NOTES.TXT is left out of the list, so its 10 bytes must
  // not enter the totals, while the 9 of TOOL.EXE do.
  dir.Write("files/util/DESCRIPT.ION", "\"TOOL.EXE\" A sysop's tool\r\n\"MY NOTES.TXT\" Notes with a blank\r\n");
  MakeBoardFile(dir, "files/util/TOOL.EXE", 9, 2001, 2, 3);
  MakeBoardFile(dir, "files/util/MY NOTES.TXT", 10, 2001, 2, 3);
}

// Runs three commands in a row on one directory: the list is made, then read by a batch run, then
// checked. The later steps read the MASTER.LST of the first, so a fault in making it can show up
// in all three.
TEST(MakeList, ASmallBoardGivesTheExactListAndABatchRunReadsItsTotals) {
  TempDir dir;
  MakeBoard(dir);
  // The size of the archive is measured because it depends on how the archive library packs it.
  // The expected size column and the totals are worked out from it.
  const auto zipSize = std::to_string(std::filesystem::file_size(dir.Path("files/comm/NEWCOMM.ZIP")));
  const std::string rule = " " + std::string(78, '\xCD');

  const ProcessResult made = RunProcess({CATALOX_BINARY, "--make-list", "AREAS.CNF", "MASTER.LST"}, dir.Root());
  ASSERT_TRUE(made.exited);
  EXPECT_EQ(made.status, 0) << made.err;
  // Files named in FILES.BBS come first, in its order, then the unnamed ones. The first
  // TELIX351.ZIP line ends at column 77, as the word SALT would take it to 82. OFFLINE is
  // right-aligned in the size column. The totals line counts 8 files, the two off line among them,
  // but adds up the bytes of the six on disk.
  EXPECT_EQ(dir.Read("MASTER.LST"),
            CrLf({std::string(35, ' ') + "Test Board",
                  std::string(34, ' ') + "File Listing",
                  "",
                  rule,
                  "",
                  std::string(22, ' ') + "Complete List of Downloadable Files",
                  rule,
                  "",
                  "Communications",
                  // Its three lines joined into one text, then wrapped at words.
                  "TELIX351.ZIP   387214  03/14/93 [03] Telix 3.51 terminal program with ZMODEM,",
                  "                                SALT scripts and a dialling directory of 200",
                  "                                entries Needs 640K and a 16550 UART",
                  // Missing, and a link to a missing file: the date of the FILES.BBS that names them.
                  "GONE.ZIP      OFFLINE  10/11/95 Taken off line: on CD-ROM 3",
                  "OLDCOMM.ZIP   OFFLINE  10/11/95 The old comm program, on the shelf",
                  "NEWCOMM.ZIP " + std::string(9 - zipSize.size(), ' ') + zipSize +
                      "  01/02/96 NewComm 1.0 \xB3 a comm program",
                  "                                for DOS",
                  "readme.txt        512  07/02/94 (no description)",
                  "",
                  "Games",
                  "DOOM.ZIP      2394117  12/10/93 Doom - the \"first\" episode, \x87" "a va",
                  "CHESS.ZIP       44000  05/06/92 Chess ? for two",
                  "",
                  "Utilities for the Sysop and the C",
                  "TOOL.EXE            9  02/03/01 A sysop's tool",
                  "",
                  "Empty Area",
                  "",
                  "      8 Files, " + std::to_string(387214 + std::stoul(zipSize) + 512 + 2394117 + 44000 + 9) +
                      " Bytes In Database"}));
  // The whole of standard error is compared, so a further warning or another order fails too.
  // Warnings do not change the exit status, which stays 0. The 39 characters of the Utilities name
  // are cut at 33, in the middle of a word.
  EXPECT_EQ(made.err,
            "catalox: AREAS.CNF:2: warning: area \"Communications\": \"GONE.ZIP\" is named in FILES.BBS but is "
            "not on disk: listed as OFFLINE with the date of FILES.BBS\n"
            "catalox: AREAS.CNF:2: warning: area \"Communications\": \"OLDCOMM.ZIP\" is a link to "
            "\"/cdrom/OLDCOMM.ZIP\", which is missing: listed as OFFLINE\n"
            "catalox: AREAS.CNF:6: warning: area \"Utilities for the Sysop and the Callers\": the name is longer "
            "than 33 characters: cut to \"Utilities for the Sysop and the C\"\n"
            "catalox: AREAS.CNF:6: warning: area \"Utilities for the Sysop and the Callers\": \"MY NOTES.TXT\" is "
            "not an 8.3 name: left out of the list\n");
  // Sizes are grouped by thousands: 2,394,117 + 44,000 = 2,438,117 for Games. The Communications
  // line is not looked for here, as its sum depends on the size of the archive.
  for (const char* line : {"Games                                  2 files     0 offline     2,438,117 bytes\n",
                           "Utilities for the Sysop and the C      1 file      0 offline             9 bytes\n",
                           "Empty Area                             0 files     0 offline             0 bytes\n"})
    EXPECT_NE(made.out.find(line), std::string::npos) << line << made.out;
  EXPECT_NE(made.out.find("MASTER.LST: 4 areas, 8 files (2 offline)"), std::string::npos) << made.out;
  // One warning of each of four kinds; the counts by kind must add up to the total in front.
  EXPECT_NE(made.out.find("4 warnings: 1 name not 8.3, 1 file not on disk, 1 link target missing, 1 area name cut\n"),
            std::string::npos)
      << made.out;

  const ProcessResult batch = RunProcess({CATALOX_BINARY, "MASTER.LST", "/S"}, dir.Root());
  ASSERT_TRUE(batch.exited);
  EXPECT_EQ(batch.status, 0) << batch.err;
  // The subject totals of the made list: every area a subject, the missing file off line.
  const std::string bulletin = dir.Read("MASTBLT.SBJ");
  // The lines for Communications and for all subjects stop before the byte count, which holds the
  // archive's size. The file counts agree with the list: 3 + 2 + 1 + 0 = 6 on line, and the 2 off
  // line are told apart.
  for (const std::string& line : {
           std::string("    1 - Communications                        3 Files, Using "),
           std::string("\r\n                                              2 Files, OFF-LINE, Using 0 Bytes\r\n"),
           std::string("\r\n    2 - Games                                 2 Files, Using   2,438,117 Bytes\r\n"),
           std::string("\r\n    3 - Utilities for the Sysop and the C     1 File,  Using           9 Bytes\r\n"),
           std::string("\r\n    4 - Empty Area                        \r\n"),
           std::string("\r\n    4 - Total Subjects                        6 Files, Using "),
       })
    EXPECT_NE(bulletin.find(line), std::string::npos) << line << "\n" << bulletin;

  // The list check has nothing to say of a made list: its summary line alone.
  const ProcessResult checked = RunProcess({CATALOX_BINARY, "--check", "MASTER.LST"}, dir.Root());
  ASSERT_TRUE(checked.exited);
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_TRUE(checked.out.starts_with("MASTER.LST: ")) << checked.out;
  // The 28 lines are 8 of heading, 9 for Communications, 3 for Games, 2 for Utilities, 1 for Empty
  // Area, a blank after each of the four areas, and the totals line.
  EXPECT_NE(checked.out.find(" 28 lines, 4 subjects, 6 files on line, 2 off line, "), std::string::npos) << checked.out;
  EXPECT_TRUE(checked.out.ends_with(" bytes, 0 findings\n")) << checked.out;
  // A single line end in the output, together with the beginning and end tested above, proves that
  // no finding was printed before the summary.
  EXPECT_EQ(std::count(checked.out.begin(), checked.out.end(), '\n'), 1) << checked.out;
  EXPECT_EQ(checked.err, "");
}

TEST(MakeList, AnErrorNamesTheAreasFileAndLineAndLeavesThePreviousListAsItWas) {
  const struct {
    const char* label;
    std::string areas;  // the areas file's text; empty: the board's own
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {"no areas file", "", {"NOPE.CNF", "MASTER.LST"}, "catalox: NOPE.CNF: No such file or directory\n"},
      {"a directory as the areas file", "", {"files", "MASTER.LST"}, "catalox: files: Is a directory\n"},
      {"a directory as the list", "", {"AREAS.CNF", "files"}, "catalox: files: cannot be written (Is a directory)\n"},
      {"a line of no form", "Games|files/games\r\nJust a name\r\n\r\n|files/util\r\n", {"AREAS.CNF", "MASTER.LST"},
       "catalox: AREAS.CNF:2: the line has no \"|\": it is not \"Subject name|directory[|description file]\"\n"
       "catalox: AREAS.CNF:4: the subject name is empty\n"},
      {"a missing directory", "Games|files/games\r\nOld|files/old\r\n", {"AREAS.CNF", "MASTER.LST"},
       "catalox: AREAS.CNF:2: the directory \"files/old\" does not exist\n"},
      {"a description file that is a directory", "Games|files|games\r\n", {"AREAS.CNF", "MASTER.LST"},
       "catalox: AREAS.CNF:1: the description file \"games\" is a directory\n"},
      {"no area", "; nothing yet\r\n", {"AREAS.CNF", "MASTER.LST"}, "catalox: AREAS.CNF: no file areas in it\n"},
      {"the list over the areas file", "", {"AREAS.CNF", "./AREAS.CNF"},
       "catalox: ./AREAS.CNF: not written: that is the areas file\n"},
      {"the list over a description file", "", {"AREAS.CNF", "files/comm/FILES.BBS"},
       "catalox: files/comm/FILES.BBS: not written: that is the description file of the area at AREAS.CNF:2\n"},
  };
  // Each case gets a board of its own, so that damage done by one cannot hide or cause a failure
  // in the next.
  for (const auto& c : cases) {
    TempDir dir;
    MakeBoard(dir);
    // The case's areas file replaces the board's before the copies below are taken, so the
    // comparison after the run is with the text the program was given.
    if (!c.areas.empty()) dir.Write("AREAS.CNF", c.areas);
    dir.Write("MASTER.LST", "the previous list\r\n");
    const std::string areasBefore = dir.Read("AREAS.CNF");
    const std::string descriptionBefore = dir.Read("files/comm/FILES.BBS");
    std::vector<std::string> argv = {CATALOX_BINARY, "--make-list"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult r = RunProcess(argv, dir.Root());
    ASSERT_TRUE(r.exited) << c.label;
    EXPECT_EQ(r.status, 1) << c.label;
    EXPECT_EQ(r.err, c.err) << c.label;
    EXPECT_EQ(r.out, "") << c.label;
    EXPECT_EQ(dir.Read("MASTER.LST"), "the previous list\r\n") << c.label;
    EXPECT_EQ(dir.Read("AREAS.CNF"), areasBefore) << c.label;
    EXPECT_EQ(dir.Read("files/comm/FILES.BBS"), descriptionBefore) << c.label;
    // A run that fails must also clear away the temporary file of a list it had begun.
    EXPECT_FALSE(HasListingTemporary(NamesIn(dir.Root()))) << c.label;
  }
}

// The names typed differ from those on disk only in case. The run must replace the existing
// MASTER.LST and not put a second list beside it.
TEST(MakeList, TheListAndTheAreasFileAreFoundWithoutRegardToCase) {
  TempDir dir;
  MakeBoard(dir);
  dir.Write("MASTER.LST", "the previous list\r\n");
  const ProcessResult r = RunProcess({CATALOX_BINARY, "--make-list", "areas.cnf", "master.lst"}, dir.Root());
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir.Read("MASTER.LST").starts_with(std::string(35, ' ') + "Test Board\r\n"));
  // This tells the two names apart only on a file system that minds case, as is usual on Linux.
  EXPECT_FALSE(std::filesystem::exists(dir.Path("master.lst")));
  // The line end in front shows that the report's line begins with the name as it is on disk, not
  // as it was typed.
  EXPECT_NE(r.out.find("\nMASTER.LST: 4 areas, "), std::string::npos) << r.out;
}

// Per area, the first five of a kind of warning name their files and a count tells the rest;
// a name listed in an earlier area is left out, as the list's reader would count it twice; an
// archive's description of 30 lines gives its first 21.
TEST(MakeList, AnAreasWarningsOfAKindNameTheFirstFiveAndCountTheRest) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("a"));
  std::filesystem::create_directories(dir.Path("b"));
  // The lines end in LF alone here, while the board above uses CR LF; both are read.
  dir.Write("AREAS.CNF", "First|a\nSecond|b\n");
  std::string named;
  for (int i = 1; i <= 7; ++i) named += "GONE" + std::to_string(i) + ".ZIP  Off the disk\r\n";
  dir.Write("a/FILES.BBS", named + "HERE.ZIP  On the disk\r\n");
  dir.Write("a/HERE.ZIP", "here");
  // The same name as in area a but in the other case, so it counts as listed twice. Its 5 bytes
  // are left out of the total, which has only the 4 of a/HERE.ZIP and the archive.
  dir.Write("b/here.zip", "again");
  std::string diz;
  for (int i = 1; i <= 30; ++i) diz += "line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(WriteArchive(dir.Path("b/LONGDIZ.ZIP"), {{"FILE_ID.DIZ", diz}}));
  const auto dizSize = std::to_string(std::filesystem::file_size(dir.Path("b/LONGDIZ.ZIP")));
  const ProcessResult r = RunProcess({CATALOX_BINARY, "--make-list", "AREAS.CNF", "MASTER.LST"}, dir.Root());
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0) << r.err;
  std::string err;
  for (int i = 1; i <= 5; ++i)
    err += "catalox: AREAS.CNF:1: warning: area \"First\": \"GONE" + std::to_string(i) +
           ".ZIP\" is named in FILES.BBS but is not on disk: listed as OFFLINE with the date of FILES.BBS\n";
  // Seven files are gone: GONE1 to GONE5 are named above, and this line stands for the other 7 - 5
  // = 2.
  err += "catalox: AREAS.CNF:1: warning: area \"First\": 2 more files named in FILES.BBS but not on disk: listed as "
         "OFFLINE\n"
         "catalox: AREAS.CNF:2: warning: area \"Second\": \"here.zip\" is listed already, in area \"First\": left out "
         "of the list\n"
         "catalox: AREAS.CNF:2: warning: area \"Second\": \"LONGDIZ.ZIP\" has a description of 30 lines in its "
         "archive: the first 21 are listed\n";
  EXPECT_EQ(r.err, err);
  // The summary counts files, not messages: 7 + 1 + 1 = 9 warnings, though standard error has only
  // 8 lines. The 9 files are the seven gone, HERE.ZIP and LONGDIZ.ZIP.
  EXPECT_NE(r.out.find("MASTER.LST: 2 areas, 9 files (7 offline), " + std::to_string(4 + std::stoul(dizSize)) +
                       " bytes, 9 warnings: 7 files not on disk, 1 archive description cut, 1 name listed twice\n"),
            std::string::npos)
      << r.out;
  const std::string list = dir.Read("MASTER.LST");
  EXPECT_NE(list.find(std::string(32, ' ') + "line 21\r\n\r\n"), std::string::npos) << list;
  const ProcessResult checked = RunProcess({CATALOX_BINARY, "--check", "MASTER.LST"}, dir.Root());
  ASSERT_TRUE(checked.exited);
  EXPECT_EQ(checked.status, 0) << checked.out;
}

// A system where libarchive cannot be loaded: a broken file of its name comes first on the
// library path. The program starts without it; the list is made without the descriptions
// inside archives, which one warning says.
TEST(MakeList, WithoutLibarchiveTheListIsMadeWithoutArchiveDescriptionsAndOneWarning) {
  TempDir dir;
  MakeBoard(dir);
  // The board has an archive in files/comm only. This one gives a second area a reason to warn,
  // without which the test for a single warning would prove nothing.
  ASSERT_TRUE(WriteArchive(dir.Path("files/games/QUAKE.ZIP"), {{"FILE_ID.DIZ", "Quake\r\n"}}));
  std::filesystem::create_directories(dir.Path("lib"));
  // An empty file is enough: the loader finds it by name, fails to read it as a library and
  // reports it as too short.
  dir.Write("lib/libarchive.so.13", "");
  // The variable is set through env, so it holds for the program started and not for the test's
  // own process.
  const std::vector<std::string> env = {"/usr/bin/env", "LD_LIBRARY_PATH=" + dir.Path("lib")};
  // Both inserts go to the front, so the later one ends up first: env, the variable, the program,
  // then its arguments. The vector is taken by value, so the caller's is not changed.
  auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), CATALOX_BINARY);
    arguments.insert(arguments.begin(), env.begin(), env.end());
    return RunProcess(arguments, dir.Root());
  };

  const ProcessResult made = run({"--make-list", "AREAS.CNF", "MASTER.LST"});
  ASSERT_TRUE(made.exited);
  EXPECT_EQ(made.status, 0) << made.err;
  const std::string warning = "catalox: warning: descriptions inside archives are not read: " + dir.Path("lib") +
                              "/libarchive.so.13: file too short\n";
  EXPECT_NE(made.err.find(warning), std::string::npos) << made.err;
  // The first and the last place where the text is found are the same only if it occurs once.
  EXPECT_EQ(made.err.find(warning), made.err.rfind(warning)) << made.err;  // once, though two areas have archives
  const std::string list = dir.Read("MASTER.LST");
  // The date picks out NEWCOMM.ZIP, which is described only inside its archive. QUAKE.ZIP keeps
  // the date of the day the test runs, so it is not looked for by date.
  EXPECT_NE(list.find("  01/02/96 (no description)\r\n"), std::string::npos) << list;  // NEWCOMM.ZIP
  EXPECT_EQ(list.find("NewComm"), std::string::npos) << list;
  // The board's own four warnings stay as before, and the library adds one, not one for each
  // archive.
  EXPECT_NE(made.out.find(" 5 warnings: 1 name not 8.3, 1 file not on disk, 1 link target missing, 1 area name cut, "
                          "1 archive library not loaded\n"),
            std::string::npos)
      << made.out;

  // Neither the listings nor the check needs descriptions from archives, so with the same broken
  // library they must run without a word on standard error.
  for (const char* letters : {"/L/D/N/S/H/J", "--check"}) {
    const ProcessResult other = std::string(letters) == "--check" ? run({"--check", "MASTER.LST"})
                                                                  : run({"MASTER.LST", letters});
    ASSERT_TRUE(other.exited) << letters;
    EXPECT_EQ(other.status, 0) << letters << other.err;
    EXPECT_EQ(other.err, "") << letters;
  }
}

// None, one and three names are tried in an empty directory. The message is about the call and not
// about AREAS.CNF, which does not exist, so the count of names is tested before a file is looked
// for. A wrong call gives status 2, where the errors of a run give 1.
TEST(MakeList, WithoutTwoNamesItShowsHowToCallIt) {
  TempDir dir;
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{CATALOX_BINARY, "--make-list"},
        std::vector<std::string>{CATALOX_BINARY, "--make-list", "AREAS.CNF"},
        std::vector<std::string>{CATALOX_BINARY, "--make-list", "A", "B", "C"}}) {
    const ProcessResult r = RunProcess(argv, dir.Root());
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "catalox: --make-list needs two names: catalox --make-list AREAS LIST\n");
  }
}

}  // namespace
}  // namespace catalox::e2e

/*
 * Checks how the files of an area are gathered from its directory and its description file.
 * FindArea first turns an areas entry into a place, or says why it cannot, and ReadArea then reads
 * that place. The result holds the files named in the description file, in its order, followed by
 * the other files of the directory. The tests build small directories and compare names, sizes,
 * descriptions, dates and link targets.
 */
#include "make_list/area_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/archive_fixture.h"
#include "support/file_times.h"
#include "support/temp_dir.h"

namespace catalox::testing {
namespace {

using Lines = std::vector<std::string>;

// One file as the scan should give it; a file not on disk is expected with size 0.
struct Expected {
  std::string name;
  bool onDisk;
  std::uint64_t size;
  Lines description;
};

void ExpectFiles(const AreaRead& read, const std::vector<Expected>& expected) {
  // The error is compared first, so that a failed read shows its reason and not just a wrong
  // number of files.
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.files.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(read.files[i].name, expected[i].name) << i;
    EXPECT_EQ(read.files[i].onDisk, expected[i].onDisk) << expected[i].name;
    EXPECT_EQ(read.files[i].size, expected[i].size) << expected[i].name;
    EXPECT_EQ(read.files[i].description, expected[i].description) << expected[i].name;
  }
}

AreaRead Read(const TempDir& dir, const std::string& directory, const std::string& descriptionFile = "") {
  const AreaPlaceResult found = FindArea({1, "Area", directory, descriptionFile}, dir.Root());
  EXPECT_EQ(found.error, "");
  return ReadArea(found.place);
}

TEST(AreaScanTest, NamedFilesInTheirOrderThenTheOthersByNameInAnyCase) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("Games/sub"));
  dir.Write("Games/files.bbs",
            "doom.zip  The shareware Doom\r\n"
            "GONE.ZIP  Taken off line\r\n"
            "FILES.BBS This file itself\r\n"
            "DOOM.ZIP  second mention\r\n");
  dir.Write("Games/DOOM.ZIP", std::string(1234, 'z'));
  dir.Write("Games/beta.txt", "bb");
  dir.Write("Games/Alpha.txt", "a");
  dir.Write("Games/.hidden", "h");
  dir.Write("Games/DESCRIPT.ION", "ALPHA.TXT not read: FILES.BBS comes first\r\n");
  ASSERT_TRUE(WriteArchive(dir.Path("Games/TOOL.ZIP"), {{"FILE_ID.DIZ", "A tool\r\n  for DOS\r\n"}}));
  const auto toolSize = static_cast<std::uint64_t>(std::filesystem::file_size(dir.Path("Games/TOOL.ZIP")));

  const AreaRead read = Read(dir, "games");  // the directory found in any case
  // The name keeps the spelling of the description file, while the size is that of DOOM.ZIP on
  // disk, and the second mention adds a line instead of a second file. Both description files and
  // .hidden are left out. The others sort without regard to case: in byte order TOOL.ZIP would
  // come before beta.txt.
  ExpectFiles(read, {{"doom.zip", true, 1234, {"The shareware Doom", "second mention"}},
                     {"GONE.ZIP", false, 0, {"Taken off line"}},
                     {"Alpha.txt", true, 1, {}},
                     {"beta.txt", true, 2, {}},
                     {"TOOL.ZIP", true, toolSize, {"A tool", "for DOS"}}});
  // The path has the spelling found on disk, although the area was asked for as games.
  EXPECT_EQ(read.descriptionPath, dir.Path("Games/files.bbs"));
}

TEST(AreaScanTest, DescriptIonWhenThereIsNoFilesBbsAndANamedFileElsewhere) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("util"));
  std::filesystem::create_directories(dir.Path("lists"));
  dir.Write("util/DESCRIPT.ION", "\"TOOL.EXE\" A tool\r\nREADME.TXT Read me first\r\n");
  dir.Write("util/TOOL.EXE", "MZ");
  dir.Write("util/README.TXT", "read");
  // The quotes around a name in DESCRIPT.ION are not part of it, and its order is kept: by name
  // README.TXT would come first.
  ExpectFiles(Read(dir, "util"), {{"TOOL.EXE", true, 2, {"A tool"}}, {"README.TXT", true, 4, {"Read me first"}}});

  // A description file named in the areas file, outside the area, read as FILES.BBS.
  dir.Write("lists/util.txt", "README.TXT  From the list\r\n");
  // The path is taken from the area's own directory, so the leading .. leads from util back to the
  // root, and the file name matches in any case. DESCRIPT.ION is then not read, which leaves
  // TOOL.EXE without a description, and it is still not listed as a file.
  ExpectFiles(Read(dir, "util", "../lists/UTIL.TXT"),
              {{"README.TXT", true, 4, {"From the list"}}, {"TOOL.EXE", true, 2, {}}});

  // An area of no description file and no files.
  std::filesystem::create_directories(dir.Path("empty"));
  // An empty area is no error; it gives an empty list.
  ExpectFiles(Read(dir, "empty"), {});
}

TEST(AreaScanTest, TheDiskDatesAreLocalTimeAndAMissingFileTakesTheDescriptionFilesDate) {
  // A POSIX zone name counts hours west of UTC, so UTC-10 lies ten hours east. The zone is set
  // before the file times, since these are given in local time.
  const TimeZone zone("UTC-10");
  TempDir dir;
  std::filesystem::create_directories(dir.Path("a"));
  dir.Write("a/FILES.BBS", "HERE.TXT here\r\nGONE.TXT gone\r\n");
  dir.Write("a/HERE.TXT", "x");
  // Midnight, ten hours east of UTC: in UTC still March 6.
  ASSERT_TRUE(SetLocalChangeTime(dir.Path("a/HERE.TXT"), 1994, 3, 7, 0));
  // GONE.TXT has no date of its own on disk, so the last day of 1995 must come from here.
  ASSERT_TRUE(SetLocalChangeTime(dir.Path("a/FILES.BBS"), 1995, 12, 31, 23));
  const AreaRead read = Read(dir, "a");
  ASSERT_EQ(read.files.size(), 2U);
  EXPECT_EQ(read.files[0].changed.year, 1994);
  EXPECT_EQ(read.files[0].changed.month, 3);
  EXPECT_EQ(read.files[0].changed.day, 7);
  EXPECT_EQ(read.files[1].changed.year, 1995);
  EXPECT_EQ(read.files[1].changed.month, 12);
  EXPECT_EQ(read.files[1].changed.day, 31);
}

TEST(AreaScanTest, ALinkWhoseTargetIsMissingIsAFileNotOnDiskDatedByItsDescriptionFileElseByItself) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("a"));
  dir.Write("a/FILES.BBS", "NAMED.ZIP  Named, its target gone\r\nGONE.TXT  Named, never there\r\n");
  ASSERT_TRUE(SetLocalChangeTime(dir.Path("a/FILES.BBS"), 1995, 12, 31));
  dir.Write("a/REAL.TXT", "abc");
  // Both broken links point at nothing, but only this one is named in FILES.BBS, so it takes that
  // file's date and LOOSE.ZIP its own.
  std::filesystem::create_symlink("/nowhere/NAMED.ZIP", dir.Path("a/NAMED.ZIP"));
  std::filesystem::create_symlink("../b/LOOSE.ZIP", dir.Path("a/LOOSE.ZIP"));
  std::filesystem::create_symlink("REAL.TXT", dir.Path("a/ALIAS.TXT"));  // a link that works is its target
  // The flag sets the time of the link itself; without it the call would follow the link to a
  // target that does not exist.
  ASSERT_TRUE(SetLocalChangeTime(dir.Path("a/LOOSE.ZIP"), 1994, 7, 2, 12, 0, AT_SYMLINK_NOFOLLOW));

  const AreaRead read = Read(dir, "a");
  ExpectFiles(read, {{"NAMED.ZIP", false, 0, {"Named, its target gone"}},
                     {"GONE.TXT", false, 0, {"Named, never there"}},
                     {"ALIAS.TXT", true, 3, {}},
                     {"LOOSE.ZIP", false, 0, {}},
                     {"REAL.TXT", true, 3, {}}});
  // In the order of the files above. An empty target means that no broken link stands there, as
  // for GONE.TXT, which is simply absent. A year of -1 leaves the date unchecked, since those
  // files carry the time of the test run.
  const std::vector<std::pair<std::string, int>> targetAndYear = {
      {"/nowhere/NAMED.ZIP", 1995}, {"", 1995}, {"", -1}, {"../b/LOOSE.ZIP", 1994}, {"", -1}};
  for (std::size_t i = 0; i < read.files.size(); ++i) {
    EXPECT_EQ(read.files[i].missingTarget, targetAndYear[i].first) << read.files[i].name;
    if (targetAndYear[i].second > 0) {
      EXPECT_EQ(read.files[i].changed.year, targetAndYear[i].second) << i;
    }
  }
  EXPECT_EQ(read.files[3].changed.month, 7);
  EXPECT_EQ(read.files[3].changed.day, 2);
}

TEST(AreaScanTest, AreasThatCannotBeFoundSayWhy) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path("games"));
  dir.Write("plain.txt", "x");
  // Each message quotes the name as the entry gives it. The last case names the area's own
  // directory as its description file: it exists, so the complaint is that it is a directory.
  const struct {
    AreaEntry entry;
    std::string error;
  } cases[] = {
      {{1, "A", "nowhere", ""}, "the directory \"nowhere\" does not exist"},
      {{1, "A", "plain.txt", ""}, "\"plain.txt\" is not a directory"},
      {{1, "A", "games", "GAMES.BBS"}, "the description file \"GAMES.BBS\" does not exist"},
      {{1, "A", "games", "."}, "the description file \".\" is a directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindArea(c.entry, dir.Root()).error, c.error) << c.entry.directory;
}

}  // namespace
}  // namespace catalox::testing

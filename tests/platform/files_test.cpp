#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_times.h"
#include "support/temp_dir.h"

namespace catalox {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> RealNames(std::string_view pattern, DosError& error) {
  std::vector<DirEntry> entries;
  std::int64_t total = 0;
  ReadDirectory(pattern, total, entries, 1000, error);
  std::vector<std::string> names;
  for (const DirEntry& entry : entries) names.push_back(entry.realName);
  return names;
}

class FilesTest : public testing::TempDirectoryTest {};

// A small board directory with the kinds of names a Linux disk holds.
class WildcardTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    for (const char* name : {"MASTER.LST", "master.bak", "README", "notes.txt", "Long-Name.text",
                             "a.b.c", ".hidden", "FILE1.TXT", "FILE.TXT"})
      MakeFile(name);
    fs::create_directory("DIR.LST");
    fs::create_symlink("MASTER.LST", "link.lst");
    fs::create_symlink("gone.lst", "dead.lst");
  }
};

TEST_F(WildcardTest, PatternsFollowTheDosRulesCaseInsensitively) {
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"*.*", {".hidden", "FILE.TXT", "FILE1.TXT", "Long-Name.text", "MASTER.LST", "README",
               "a.b.c", "link.lst", "master.bak", "notes.txt"}},
      {"*", {"README"}},                  // no dot: only names without an extension
      {"*.", {"README"}},
      {"readme", {"README"}},
      {"notes", {}},
      {"*.lst", {"MASTER.LST", "link.lst"}},  // the directory DIR.LST and the dead link never match
      {"Master.*", {"MASTER.LST", "master.bak"}},
      {"FILE?.TXT", {"FILE.TXT", "FILE1.TXT"}},  // a trailing "?" may stand for nothing
      {"?.TXT", {}},
      {"F?LE.*", {"FILE.TXT"}},
      {"M?ST*.L?T", {"MASTER.LST"}},
      {"*.TEXT", {"Long-Name.text"}},  // a long name matches on its own parts
      {"long*.t*", {"Long-Name.text"}},
      {"a.b.*", {"a.b.c"}},             // the name part ends at the last dot
      {"a.*", {}},
      {"*.C", {"a.b.c"}},
      {".HIDDEN", {".hidden"}},
      {"*.hid*", {".hidden"}},
      {"*E.*", {"FILE.TXT", "Long-Name.text", "README"}},  // "*" inside a part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    DosError error;
    EXPECT_EQ(RealNames(c.pattern, error), c.expected);
    EXPECT_FALSE(error.Flag());
    EXPECT_EQ(CountMatchingFiles(c.pattern, error), static_cast<int>(c.expected.size()));
    EXPECT_EQ(FileExists(c.pattern, error), !c.expected.empty());
    EXPECT_FALSE(error.Flag());
  }
}

TEST_F(FilesTest, BadNamesAndMissingPathsRecordTheirNumbers) {
  MakeFile("HERE.LST");
  fs::create_directory("sub");
  struct Case {
    std::string name;
    bool exists;
    int error;
  };
  const std::vector<Case> cases = {
      {"HERE.LST", true, 0},
      {"MISSING.LST", false, 0},
      {"nodir/MASTER.LST", false, 76},
      {"HERE.LST/x", false, 76},       // a file where a directory should be
      {"sub/MISSING.LST", false, 0},
      {std::string(64, 'A'), false, 0},
      {std::string(65, 'A'), false, 64},
      {"", false, 64},
      {"sub/", false, 64},
      {std::string("HERE\0LST", 8), false, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DosError error{99};  // every routine clears the previous error
    EXPECT_EQ(FileExists(c.name, error), c.exists);
    EXPECT_EQ(error.Code(), c.error);
    EXPECT_EQ(error.Flag(), c.error != 0);
    error.number = 99;
    EXPECT_EQ(CountMatchingFiles(c.name, error), c.exists ? 1 : 0);
    EXPECT_EQ(error.Code(), c.error);
  }
}

TEST_F(FilesTest, AnUnreadableDirectoryIsAccessDenied) {
  if (RunningAsRoot()) GTEST_SKIP() << "root reads every directory";
  fs::create_directory("locked");
  MakeFile("locked/MASTER.LST");
  chmod("locked", 0);
  DosError error;
  EXPECT_FALSE(FileExists("locked/MASTER.LST", error));
  EXPECT_EQ(error.Code(), 75);
  EXPECT_EQ(DosErrorText(error.Code()), "Access denied");
}

TEST_F(FilesTest, DirectoriesAreFoundInAnyCase) {
  fs::create_directories("Boards/Main");
  MakeFile("Boards/Main/master.lst");
  DosError error;
  EXPECT_EQ(RealNames("BOARDS/main/*.LST", error),
            std::vector<std::string>{"Boards/Main/master.lst"});
  EXPECT_EQ(ResolveFileName("boards/MAIN/MASTER.LST", error), "Boards/Main/master.lst");
  const std::string absolute = (dir_ / "BOARDS" / "MAIN" / "MASTER.LST").string();
  if (absolute.size() <= 64) {
    EXPECT_EQ(ResolveFileName(absolute, error), (dir_ / "Boards/Main/master.lst").string());
  }
}

TEST_F(FilesTest, ResolutionPrefersTheExactNameThenTheFirstInNameOrder) {
  for (const char* name : {"master.lst", "Master.Lst", "MASTER.LST"}) MakeFile(name);
  DosError error;
  EXPECT_EQ(ResolveFileName("Master.Lst", error), "Master.Lst");
  EXPECT_EQ(ResolveFileName("master.lst", error), "master.lst");
  EXPECT_EQ(ResolveFileName("MASTER.lst", error), "MASTER.LST");  // "MASTER.LST" sorts first
  EXPECT_FALSE(error.Flag());
  EXPECT_EQ(ResolveFileName("OTHER.LST", error), std::nullopt);
  EXPECT_FALSE(error.Flag());
  EXPECT_EQ(ResolveFileName("none/OTHER.LST", error), std::nullopt);
  EXPECT_EQ(error.Code(), 76);
}

TEST_F(FilesTest, ResolutionPrefersAWholeNameOverAWildcardLikeMatch) {
  // "LIST" matches both "list." and "LIST" by the wildcard rules; the one that is the same
  // name in another case wins even though "LIST" sorts first.
  MakeFile("LIST.");
  MakeFile("list");
  DosError error;
  EXPECT_EQ(ResolveFileName("List", error), "list");
}

TEST_F(FilesTest, DirectoryEntriesCarryNameSizeDateAndTime) {
  MakeFile("MASTER.LST", std::string(1234, 'x'));
  MakeFile("Long-Name.text", "abc");
  MakeFile("README", "");
  ASSERT_TRUE(testing::SetLocalChangeTime("MASTER.LST", 2026, 3, 5, 9, 7));
  ASSERT_TRUE(testing::SetLocalChangeTime("Long-Name.text", 2025, 12, 31, 0, 30));
  ASSERT_TRUE(testing::SetLocalChangeTime("README", 1999, 10, 1, 13, 45));
  chmod("README", 0444);

  std::vector<DirEntry> entries;
  std::int64_t total = -1;
  DosError error;
  ReadDirectory("*.*", total, entries, 10, error);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(total, 1237);

  const DirEntry& longName = entries[0];
  EXPECT_EQ(longName.name, "Long-Nam");
  EXPECT_EQ(longName.extension, "tex");
  EXPECT_EQ(longName.realName, "Long-Name.text");
  EXPECT_EQ(longName.date, "12-31-25");
  EXPECT_EQ(longName.time, "12:30a");

  const DirEntry& master = entries[1];
  EXPECT_EQ(master.name, "MASTER  ");
  EXPECT_EQ(master.extension, "LST");
  EXPECT_EQ(master.size, 1234u);
  EXPECT_EQ(master.date, " 3-05-26");
  EXPECT_EQ(master.time, " 9:07a");
  EXPECT_EQ(master.attribute, 0);

  const DirEntry& readme = entries[2];
  EXPECT_EQ(readme.name, "README  ");
  EXPECT_EQ(readme.extension, "   ");
  EXPECT_EQ(readme.date, "10-01-99");
  EXPECT_EQ(readme.time, " 1:45p");
  EXPECT_EQ(readme.attribute, 0x01);  // read-only
}

TEST_F(FilesTest, ReadDirectoryStopsAtTheLimitAndLeavesAllAloneForABadName) {
  MakeFile("A.LST", "12");
  MakeFile("B.LST", "345");
  MakeFile("C.LST", "6789");
  std::vector<DirEntry> entries;
  std::int64_t total = 0;
  DosError error;
  ReadDirectory("*.LST", total, entries, 2, error);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].realName, "B.LST");
  EXPECT_EQ(total, 5);

  ReadDirectory("", total, entries, 10, error);
  EXPECT_EQ(error.Code(), 64);
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(total, 5);

  ReadDirectory("*.XYZ", total, entries, 10, error);  // a search that finds nothing
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(total, 0);
  EXPECT_FALSE(error.Flag());
}

TEST(DosErrorText, GivesTheTableTextOrUndefinedError) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "Undefined error"},   {99, "Undefined error"},   {200, "Undefined error"},
      {127, "Undefined error"}, {-1, "Undefined error"},   {7, "Out of memory"},
      {53, "File not found"},   {64, "Bad filename"},      {76, "Path not found"},
      {86, "Sharing conflict"}, {100, "Insufficient number of elements"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(DosErrorText(number), text) << number;
}

TEST(ErrorNumberFromErrno, MapsFailuresToTheirDosNumbers) {
  const std::vector<std::pair<int, int>> cases = {
      {0, 0},        {ENOENT, 76}, {ENOTDIR, 76}, {EACCES, 75},  {EPERM, 75},   {EISDIR, 75},
      {ENAMETOOLONG, 64}, {EIO, 57}, {ENOSPC, 61}, {EDQUOT, 61}, {EROFS, 70},   {EMFILE, 78},
      {ENFILE, 78},  {EEXIST, 58}, {EBUSY, 86},   {ETXTBSY, 86}, {EPROTO, 57},
  };
  for (const auto& [errnoValue, number] : cases)
    EXPECT_EQ(ErrorNumberFromErrno(errnoValue), number) << errnoValue;
}

}  // namespace
}  // namespace catalox

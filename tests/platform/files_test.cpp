/*
 * Runs directory search and name resolution against real files in a temporary directory.
 * ReadDirectory turns a DOS pattern into entries in byte order of their names, and ResolveFileName
 * turns a name or pattern into one path as spelled on disk. Both match without regard to case and
 * take regular files only, following links. The helpers reduce their results to plain strings, so
 * that most tests are tables of input and expected text.
 */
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

// The limit of 1000 is far above what these tests create, so the list is never cut short.
std::vector<std::string> RealNames(std::string_view pattern) {
  const Expected<DirectoryListing> listing = ReadDirectory(pattern, 1000);
  EXPECT_TRUE(listing) << pattern << ": " << listing.Error().Text();
  std::vector<std::string> names;
  // EXPECT_TRUE lets the test go on after a failure, so the entries are read only when there is a
  // listing.
  if (listing)
    for (const DirEntry& entry : listing->entries) names.push_back(entry.realName);
  return names;
}

// The path ResolveFileName gives, or its error as "<number> <reason>".
std::string Resolved(std::string_view name) {
  // Success and failure share one string, so a table row can expect either a path or text such as
  // "53 Is a directory".
  const Expected<std::string> path = ResolveFileName(name);
  if (path) return *path;
  return std::to_string(static_cast<int>(path.Error().code)) + " " + path.Error().Reason();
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
    // A directory and a dead link whose names fit "*.lst": they show that a match on the name is
    // not enough. The live link counts as a file and is listed under its own name.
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
  // Expected names stand in byte order: '.' comes before digits, digits before capitals and
  // capitals before small letters, so FILE.TXT precedes FILE1.TXT. Name and extension are matched
  // apart, split at the last dot; "a.*" therefore finds nothing, because the name part of a.b.c is
  // "a.b".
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
    EXPECT_EQ(RealNames(c.pattern), c.expected);
    // Resolving a pattern succeeds exactly when the listing has an entry.
    EXPECT_EQ(static_cast<bool>(ResolveFileName(c.pattern)), !c.expected.empty());
  }
}

// A name that no regular file has fails with its number, and with the system's reason for
// what stands there instead.
TEST_F(FilesTest, BadNamesAndMissingFilesFailWithTheirNumberAndReason) {
  MakeFile("HERE.LST");
  fs::create_directory("sub");
  fs::create_directory("DIR.LST");
  fs::create_symlink("gone.lst", "dead.lst");
  // A FIFO is neither a file nor a directory, so its reason is the program's own and not one from
  // errno.
  ASSERT_EQ(mkfifo("PIPE.LST", 0644), 0);
  // Number 53 means the directory was found but no such file in it, 76 that the way there failed,
  // and 64 that the name was refused for its form: empty, ending in a slash, holding a NUL or
  // longer than 64 characters. The lengths 64 and 65 stand on both sides of that limit. The NUL
  // case passes its length, 8, since the string would otherwise end after "HERE".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"HERE.LST", "HERE.LST"},
      {"here.lst", "HERE.LST"},
      {"MISSING.LST", "53 No such file or directory"},
      {"DIR.LST", "53 Is a directory"},
      {"dead.lst", "53 No such file or directory"},
      {"PIPE.LST", "53 Not a regular file"},
      {"nodir/MASTER.LST", "76 No such file or directory"},
      {"HERE.LST/x", "76 Not a directory"},  // a file where a directory should be
      {"sub/MISSING.LST", "53 No such file or directory"},
      {std::string(64, 'A'), "53 No such file or directory"},
      {std::string(65, 'A'), "64 Bad filename"},
      {"", "64 Bad filename"},
      {"sub/", "64 Bad filename"},
      {std::string("HERE\0LST", 8), "64 Bad filename"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(Resolved(name), expected) << name;
  EXPECT_EQ(ResolveFileName("sub/MISSING.LST").Error().path, "sub/MISSING.LST") << "the name as given";
  EXPECT_EQ(ResolveFileName("DIR.LST").Error().Text(), "File not found") << "the screen's text";
}

TEST_F(FilesTest, AnUnreadableDirectoryIsAccessDenied) {
  // Permission bits do not hold root back, so the failure could not be brought about.
  if (RunningAsRoot()) GTEST_SKIP() << "root reads every directory";
  fs::create_directory("locked");
  MakeFile("locked/MASTER.LST");
  chmod("locked", 0);
  const Expected<std::string> path = ResolveFileName("locked/MASTER.LST");
  ASSERT_FALSE(path);
  EXPECT_EQ(path.Error().Text(), "Access denied");
  EXPECT_EQ(path.Error().Reason(), "Permission denied");
}

TEST_F(FilesTest, DirectoriesAreFoundInAnyCase) {
  fs::create_directories("Boards/Main");
  MakeFile("Boards/Main/master.lst");
  // The path comes back with the directories spelled as on disk, not as in the pattern.
  EXPECT_EQ(RealNames("BOARDS/main/*.LST"), std::vector<std::string>{"Boards/Main/master.lst"});
  EXPECT_EQ(Resolved("boards/MAIN/MASTER.LST"), "Boards/Main/master.lst");
  const std::string absolute = (dir_ / "BOARDS" / "MAIN" / "MASTER.LST").string();
  // The temporary directory's own path may use up the 64 characters a name can have; the absolute
  // form is tried only when it fits.
  if (absolute.size() <= 64) {
    EXPECT_EQ(Resolved(absolute), (dir_ / "Boards/Main/master.lst").string());
  }
}

TEST_F(FilesTest, ResolutionPrefersTheExactNameThenTheFirstInNameOrder) {
  // Three separate files, which needs a file system that tells case apart.
  for (const char* name : {"master.lst", "Master.Lst", "MASTER.LST"}) MakeFile(name);
  EXPECT_EQ(Resolved("Master.Lst"), "Master.Lst");
  EXPECT_EQ(Resolved("master.lst"), "master.lst");
  EXPECT_EQ(Resolved("MASTER.lst"), "MASTER.LST");  // "MASTER.LST" sorts first
  EXPECT_EQ(Resolved("OTHER.LST"), "53 No such file or directory");
  EXPECT_EQ(Resolved("none/OTHER.LST"), "76 No such file or directory");
}

TEST_F(FilesTest, ResolutionPrefersAWholeNameOverAWildcardLikeMatch) {
  // "LIST" matches both "list." and "LIST" by the wildcard rules; the one that is the same
  // name in another case wins even though "LIST" sorts first.
  MakeFile("LIST.");
  // "List" itself does not exist, so the exact-name rule cannot decide between the two.
  MakeFile("list");
  EXPECT_EQ(Resolved("List"), "list");
}

TEST_F(FilesTest, DirectoryEntriesCarryNameSizeDateAndTime) {
  MakeFile("MASTER.LST", std::string(1234, 'x'));
  MakeFile("Long-Name.text", "abc");
  MakeFile("README", "");
  // Times are set after the contents are written, because writing would change them again.
  ASSERT_TRUE(testing::SetLocalChangeTime("MASTER.LST", 2026, 3, 5, 9, 7));
  ASSERT_TRUE(testing::SetLocalChangeTime("Long-Name.text", 2025, 12, 31, 0, 30));
  ASSERT_TRUE(testing::SetLocalChangeTime("README", 1999, 10, 1, 13, 45));
  chmod("README", 0444);

  const Expected<DirectoryListing> listing = ReadDirectory("*.*", 10);
  ASSERT_TRUE(listing);
  const std::vector<DirEntry>& entries = listing->entries;
  ASSERT_EQ(entries.size(), 3u);
  // The sum of the sizes: 1234 + 3 + 0.
  EXPECT_EQ(listing->total, 1237);

  const DirEntry& longName = entries[0];
  // Name and extension are cut to 8 and 3 characters, or padded with blanks to that width as for
  // README below; realName keeps the full spelling for opening the file.
  EXPECT_EQ(longName.name, "Long-Nam");
  EXPECT_EQ(longName.extension, "tex");
  EXPECT_EQ(longName.realName, "Long-Name.text");
  EXPECT_EQ(longName.date, "12-31-25");
  // Half past midnight: hour 0 is shown as 12 with "a", and 13:45 further down as 1:45 with "p".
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

TEST_F(FilesTest, ReadDirectoryStopsAtTheLimitAndFailsForABadName) {
  MakeFile("A.LST", "12");
  MakeFile("B.LST", "345");
  MakeFile("C.LST", "6789");
  const Expected<DirectoryListing> two = ReadDirectory("*.LST", 2);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->entries.size(), 2u);
  EXPECT_EQ(two->entries[1].realName, "B.LST");
  // 2 + 3 bytes: the total covers the entries returned, so C.LST, beyond the limit, adds nothing.
  EXPECT_EQ(two->total, 5);

  const Expected<DirectoryListing> bad = ReadDirectory("", 10);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().code, DosCode::BadFilename);

  // An empty result is a success here, while ResolveFileName fails for a pattern that matches
  // nothing.
  const Expected<DirectoryListing> none = ReadDirectory("*.XYZ", 10);  // a search that finds nothing
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->entries.empty());
  EXPECT_EQ(none->total, 0);
}

}  // namespace
}  // namespace catalox

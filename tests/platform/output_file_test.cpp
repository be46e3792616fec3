#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace catalox {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

mode_t ModeOf(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(stat(name.c_str(), &st), 0) << name;
  return st.st_mode & 0777;
}

std::string OwnTemporary(const std::string& target) {
  return "." + target + ".catalox-" + std::to_string(getpid()) + ".tmp";
}

// A file-size limit for as long as it lives, with SIGXFSZ ignored, so that writes past it
// fail as on a full disk; both are put back when it goes, whatever the test did meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(signal(SIGXFSZ, SIG_IGN)) {
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) return;
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    if (set_) setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, oldHandler_);
  }
  bool Set() const { return set_; }

 private:
  void (*oldHandler_)(int);
  rlimit previous_{};
  bool set_ = false;
};

// Whether the routine succeeded; its error, when it failed, kept in `error`.
bool Kept(const Expected<>& result, DosError& error) {
  if (!result) error = result.Error();
  return static_cast<bool>(result);
}

class OutputFileTest : public testing::TempDirectoryTest {};

TEST_F(OutputFileTest, CommitReplacesTheTargetAndKeepsItsPermissions) {
  MakeFile("MASTBLT.SBJ", "old");
  chmod("MASTBLT.SBJ", 0640);
  DosError error;
  OutputFile out;
  ASSERT_TRUE(Kept(out.Open("MASTBLT.SBJ"), error));
  out.WriteLine("one");
  out.Write("two");
  EXPECT_EQ(ReadFile("MASTBLT.SBJ"), "old");  // untouched until the listing is complete
  EXPECT_EQ(NamesIn(), (Names{OwnTemporary("MASTBLT.SBJ"), "MASTBLT.SBJ"}));
  ASSERT_TRUE(Kept(out.Commit(), error));
  EXPECT_EQ(ReadFile("MASTBLT.SBJ"), "one\r\ntwo");
  EXPECT_EQ(ModeOf("MASTBLT.SBJ"), 0640u);
  EXPECT_EQ(NamesIn(), Names{"MASTBLT.SBJ"});
}

TEST_F(OutputFileTest, ANewFileGetsTheUsualPermissionsUnderTheUmask) {
  for (const auto& [mask, expected] : {std::pair{022, 0644}, {077, 0600}, {0, 0644}}) {
    const mode_t previous = umask(static_cast<mode_t>(mask));
    DosError error;
    OutputFile out;
    const std::string name = "NEW" + std::to_string(mask) + ".ULD";
    ASSERT_TRUE(Kept(out.Open(name), error));
    out.WriteLine("x");
    EXPECT_TRUE(Kept(out.Commit(), error));
    umask(previous);
    EXPECT_EQ(ModeOf(name), static_cast<mode_t>(expected)) << "umask " << mask;
  }
}

TEST_F(OutputFileTest, LargeOutputArrivesWholeAndInOrder) {
  std::string expected;
  DosError error;
  OutputFile out;
  ASSERT_TRUE(Kept(out.Open("BIG.$$$"), error));
  for (int i = 0; i < 20000; ++i) {
    const std::string line(static_cast<std::size_t>(i % 97), static_cast<char>('A' + i % 26));
    out.WriteLine(line);
    expected += line + "\r\n";
  }
  out.Write(std::string(200000, 'z'));  // one write larger than the buffer
  expected += std::string(200000, 'z');
  ASSERT_TRUE(Kept(out.Commit(), error));
  EXPECT_EQ(ReadFile("BIG.$$$"), expected);
}

// A listing of many megabytes: the bytes (a line longer than the buffer, and lines to mend,
// among them), a failure part-way and an abandoned file behave as for a small listing.
TEST_F(OutputFileTest, LargeListingsCommitFailAndAbandonAsSmallOnes) {
  const std::string line(78, 'L');
  constexpr int kLines = 200000;  // 16 MB
  std::string longLine(700 * 1024, 'W');
  longLine[1] = '\r';
  longLine[longLine.size() - 2] = '\0';
  DosError error;
  std::string expected;
  {
    OutputFile out;
    ASSERT_TRUE(Kept(out.Open("BIG.$$$"), error));
    for (int i = 0; i < kLines; ++i) {
      out.WriteLine(line);
      expected += line + "\r\n";
      if (i == kLines / 2) {
        out.WriteLine(longLine);
        out.WriteLine(std::string("a\nb", 3));
        std::string mended = longLine;
        mended[1] = mended[mended.size() - 2] = ' ';
        expected += mended + "\r\na b\r\n";
      }
    }
    ASSERT_TRUE(Kept(out.Commit(), error));
    EXPECT_TRUE(ReadFile("BIG.$$$") == expected);
  }
  {
    OutputFile out;
    ASSERT_TRUE(Kept(out.Open("BIG.$$$"), error));
    for (int i = 0; i < kLines; ++i) out.WriteLine("new");
  }  // dropped without a commit
  EXPECT_EQ(NamesIn(), Names{"BIG.$$$"});
  EXPECT_EQ(fs::file_size("BIG.$$$"), expected.size());

  bool opened = false;
  bool committed = false;
  {
    const FileSizeLimit limit(10 * 1024 * 1024);  // the disk fills part way
    ASSERT_TRUE(limit.Set());
    OutputFile out;
    opened = Kept(out.Open("BIG.$$$"), error);
    for (int i = 0; opened && i < kLines; ++i) out.WriteLine("x");
    for (int i = 0; opened && i < kLines; ++i) out.WriteLine(line);
    committed = opened && Kept(out.Commit(), error);
  }
  ASSERT_TRUE(opened);
  EXPECT_FALSE(committed);
  EXPECT_EQ(error.Text(), "Disk is full");
  EXPECT_EQ(fs::file_size("BIG.$$$"), expected.size());
  EXPECT_EQ(NamesIn(), Names{"BIG.$$$"});
}

// Bytes of another file copied in between lines: a part from an offset, a source that holds
// fewer bytes than asked for, and a disk that fills during the copy.
TEST_F(OutputFileTest, BytesCopiedFromAFileStandBetweenTheLines) {
  std::string source(3 * 1024 * 1024, 's');
  for (std::size_t i = 0; i < source.size(); i += 1000) source[i] = static_cast<char>('a' + i % 26);
  MakeFile("SOURCE", source);
  const int fd = open("SOURCE", O_RDONLY);
  ASSERT_GE(fd, 0);
  const KeptFile kept(fd);
  const ListBytes list{&kept, {}};
  DosError error;
  {
    OutputFile out;
    ASSERT_TRUE(Kept(out.Open("COPY"), error));
    out.WriteLine("head");
    EXPECT_TRUE(out.Copy(list, 7, source.size() - 7));
    out.WriteLine("tail");
    EXPECT_FALSE(out.Copy(list, source.size() - 3, 10));  // only three bytes are there
    ASSERT_TRUE(Kept(out.Commit(), error));
  }
  EXPECT_EQ(ReadFile("COPY"), "head\r\n" + source.substr(7) + "tail\r\n" + source.substr(source.size() - 3));
  bool committed = true;
  {
    const FileSizeLimit limit(1024 * 1024);
    ASSERT_TRUE(limit.Set());
    OutputFile out;
    ASSERT_TRUE(Kept(out.Open("COPY"), error));
    EXPECT_TRUE(out.Copy(list, 0, source.size()));
    committed = Kept(out.Commit(), error);
  }
  EXPECT_FALSE(committed);
  EXPECT_EQ(error.Text(), "Disk is full");
  EXPECT_EQ(NamesIn(), (Names{"COPY", "SOURCE"}));
}

// A line read from a list may hold a stray CR or LF (or a code-0 byte from the settings): it
// is written as a blank, so that the line stays one CR LF line of the listing.
TEST_F(OutputFileTest, LineEndAndCodeZeroBytesInsideALineAreWrittenAsBlanks) {
  DosError error;
  OutputFile out;
  ASSERT_TRUE(Kept(out.Open("MASTER.$$$"), error));
  out.WriteLine(std::string("a\rb\nc\0d\r\n", 9));
  out.WriteLine("");
  out.WriteLine("\n");
  ASSERT_TRUE(Kept(out.Commit(), error));
  EXPECT_EQ(ReadFile("MASTER.$$$"), "a b c d  \r\n\r\n \r\n");

  // Lines are tested sixteen bytes at a time: a byte to mend is found wherever it stands.
  std::string expected;
  ASSERT_TRUE(Kept(out.Open("MASTER.$$$"), error));
  for (std::size_t length : {15, 16, 17, 31, 32, 33, 80}) {
    for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      for (char bad : {'\0', '\r', '\n'}) {
        std::string text(length, 'x');
        text[at] = bad;
        out.WriteLine(text);
        text[at] = ' ';
        expected += text + "\r\n";
      }
    }
    out.WriteLine(std::string(length, 'y'));
    expected += std::string(length, 'y') + "\r\n";
  }
  ASSERT_TRUE(Kept(out.Commit(), error));
  EXPECT_EQ(ReadFile("MASTER.$$$"), expected);
}

TEST_F(OutputFileTest, AbandonedFilesLeaveThePreviousListingAndNoTemporary) {
  MakeFile("MASTBLT.ULD", "old");
  DosError error;
  {
    OutputFile out;
    ASSERT_TRUE(Kept(out.Open("MASTBLT.ULD"), error));
    out.WriteLine("half a listing");
    out.Abandon();
    EXPECT_EQ(NamesIn(), Names{"MASTBLT.ULD"});
    EXPECT_FALSE(Kept(out.Commit(), error));  // nothing left to commit
    EXPECT_EQ(error.code, DosCode::BadFileNumber);
    ASSERT_TRUE(Kept(out.Open("MASTBLT.ULD"), error));
    out.WriteLine("another half");
  }  // dropped without a commit
  EXPECT_EQ(ReadFile("MASTBLT.ULD"), "old");
  EXPECT_EQ(NamesIn(), Names{"MASTBLT.ULD"});
}

// A listing grown well past the size from which its written part is sent on to the disk
// while more is written, dropped and then opened again and committed: the same object serves
// both, and only the committed bytes stand.
TEST_F(OutputFileTest, ALargeListingDroppedPartWayLeavesThePreviousOne) {
  MakeFile("MASTER.$$$", "old");
  const std::string block(1024 * 1024, 'b');
  OutputFile out;
  ASSERT_TRUE(out.Open("MASTER.$$$"));
  for (int n = 0; n < 20; ++n) out.Write(block);
  out.Abandon();
  EXPECT_EQ(ReadFile("MASTER.$$$"), "old");
  EXPECT_EQ(NamesIn(), Names{"MASTER.$$$"});
  ASSERT_TRUE(out.Open("MASTER.$$$"));
  for (int n = 0; n < 20; ++n) out.Write(block);
  out.WriteLine("end");
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(fs::file_size("MASTER.$$$"), 20 * block.size() + 5);
  EXPECT_EQ(NamesIn(), Names{"MASTER.$$$"});
}

TEST_F(OutputFileTest, ATargetThatIsADirectoryIsRefused) {
  fs::create_directory("MASTBLT.SBJ");
  DosError error;
  OutputFile out;
  EXPECT_FALSE(Kept(out.Open("MASTBLT.SBJ"), error));
  EXPECT_EQ(error.Text(), "Access denied");
  EXPECT_EQ(NamesIn(), Names{"MASTBLT.SBJ"});

  // The same when the directory appears while the listing is being written.
  ASSERT_TRUE(Kept(out.Open("MASTBLTG.SBJ"), error));
  out.WriteLine("x");
  fs::create_directory("MASTBLTG.SBJ");
  EXPECT_FALSE(Kept(out.Commit(), error));
  EXPECT_EQ(error.code, DosCode::AccessDenied);
  EXPECT_EQ(error.path + ": " + error.Reason(), "MASTBLTG.SBJ: Is a directory") << "the log's words";
  EXPECT_EQ(NamesIn(), (Names{"MASTBLT.SBJ", "MASTBLTG.SBJ"}));
  EXPECT_TRUE(fs::is_empty("MASTBLTG.SBJ"));
}

TEST_F(OutputFileTest, AReadOnlyDirectoryIsRefused) {
  if (RunningAsRoot()) GTEST_SKIP() << "root writes into read-only directories";
  fs::create_directory("ro");
  MakeFile("ro/MASTBLT.SBJ", "old");
  chmod("ro", 0555);
  DosError error;
  OutputFile out;
  EXPECT_FALSE(Kept(out.Open("ro/MASTBLT.SBJ"), error));
  EXPECT_EQ(error.code, DosCode::AccessDenied);
  EXPECT_EQ(ReadFile("ro/MASTBLT.SBJ"), "old");
  EXPECT_EQ(NamesIn("ro"), Names{"MASTBLT.SBJ"});
}

TEST_F(OutputFileTest, AFailedWriteLeavesThePreviousListingAndNoTemporary) {
  MakeFile("MASTER.$$$", "old");
  // A file-size limit makes the writes fail part-way, as a full disk would.
  DosError error;
  bool opened = false;
  bool committed = false;
  {
    const FileSizeLimit limit(100 * 1024);
    ASSERT_TRUE(limit.Set());
    OutputFile out;
    opened = Kept(out.Open("MASTER.$$$"), error);
    for (int i = 0; opened && i < 5000; ++i) out.WriteLine(std::string(70, 'x'));
    committed = opened && Kept(out.Commit(), error);
  }
  ASSERT_TRUE(opened);
  EXPECT_FALSE(committed);
  EXPECT_EQ(error.Text(), "Disk is full");
  EXPECT_EQ(ReadFile("MASTER.$$$"), "old");
  EXPECT_EQ(NamesIn(), Names{"MASTER.$$$"});
}

TEST_F(OutputFileTest, BadNamesAndMissingDirectoriesAreRefused) {
  DosError error;
  OutputFile out;
  for (const std::string& name : {std::string(), std::string("dir/"), std::string("A\0B", 3)}) {
    EXPECT_FALSE(Kept(out.Open(name), error));
    EXPECT_EQ(error.code, DosCode::BadFilename);
  }
  EXPECT_FALSE(Kept(out.Open("nodir/MASTBLT.SBJ"), error));
  EXPECT_EQ(error.Text(), "Path not found");
  EXPECT_TRUE(NamesIn().empty());
}

TEST_F(OutputFileTest, ALinkedTargetIsWrittenWhereItPoints) {
  fs::create_directory("bulletins");
  MakeFile("bulletins/blt1", "old");
  fs::create_symlink("bulletins/blt1", "MASTBLT.SBJ");
  DosError error;
  OutputFile out;
  ASSERT_TRUE(Kept(out.Open("MASTBLT.SBJ"), error));
  out.WriteLine("new");
  ASSERT_TRUE(Kept(out.Commit(), error));
  EXPECT_TRUE(fs::is_symlink("MASTBLT.SBJ"));
  EXPECT_EQ(ReadFile("bulletins/blt1"), "new\r\n");
  EXPECT_EQ(NamesIn(), (Names{"MASTBLT.SBJ", "bulletins"}));
  EXPECT_EQ(NamesIn("bulletins"), Names{"blt1"});
}

TEST_F(OutputFileTest, ALeftoverTemporaryOfTheSameNameDoesNotBlockTheListing) {
  MakeFile(OwnTemporary("MASTBLT.ULN"), "left by a dead run");
  DosError error;
  OutputFile out;
  ASSERT_TRUE(Kept(out.Open("MASTBLT.ULN"), error));
  out.WriteLine("fresh");
  ASSERT_TRUE(Kept(out.Commit(), error));
  EXPECT_EQ(ReadFile("MASTBLT.ULN"), "fresh\r\n");
  EXPECT_EQ(NamesIn(), Names{"MASTBLT.ULN"});
}

TEST_F(OutputFileTest, SameFileComparesTheFilesNotTheNames) {
  MakeFile("MASTER.LST");
  MakeFile("OTHER.LST");
  fs::create_symlink("MASTER.LST", "link.lst");
  fs::create_hard_link("MASTER.LST", "hard.lst");
  EXPECT_TRUE(SameFile("MASTER.LST", "MASTER.LST"));
  EXPECT_TRUE(SameFile("MASTER.LST", "./link.lst"));
  EXPECT_TRUE(SameFile("hard.lst", "MASTER.LST"));
  EXPECT_FALSE(SameFile("MASTER.LST", "OTHER.LST"));
  EXPECT_FALSE(SameFile("MASTER.LST", "MASTER.$$$"));
  EXPECT_FALSE(SameFile("MISSING", "MISSING"));
}

TEST_F(OutputFileTest, StaleTemporariesAreRemovedAndNothingElse) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string own = std::to_string(getpid());

  fs::create_directory("board");
  const std::string live = ".MASTBLT.SBJ.catalox-" + own + ".tmp";  // a running writer's file
  // Names outside the pattern stay however old they are.
  const Names others = {".catalox-" + dead + ".tmp",  // no target name
                        ".X.catalox-" + dead + ".txt", ".X.catalox-abc.tmp", ".X.catalox-0.tmp",
                        "MASTER.LST"};
  const Names removed = {".MASTBLT.ULD.catalox-" + dead + ".tmp",
                         ".MASTER.$$$.catalox-" + own + ".tmp"};  // over a minute old
  const std::time_t old = std::time(nullptr) - 120;
  const timeval times[2] = {{old, 0}, {old, 0}};
  MakeFile("board/" + live);
  for (const Names& group : {others, removed})
    for (const auto& name : group) {
      MakeFile("board/" + name);
      ASSERT_EQ(utimes(("board/" + name).c_str(), times), 0);
    }
  fs::create_directory("board/.D.catalox-" + dead + ".tmp");  // not a file: left alone

  RemoveStaleTemporaries("board");
  Names expected = others;
  expected.push_back(live);
  expected.push_back(".D.catalox-" + dead + ".tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn("board"), expected);
}

}  // namespace
}  // namespace catalox

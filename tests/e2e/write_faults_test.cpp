// Listings that cannot be written, with the real binary in batch mode: a target that is a
// directory, a read-only directory (as a user the permissions hold for), a full file
// system. Each time: a clear message on the listing's row, the file and the system's reason
// on standard error, the previous file as it was, no temporary file left, and exit status 1.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/e2e_support.h"
#include "e2e/fault_lists.h"

namespace catalox::e2e {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kPrevious = "the previous listing\r\n";

bool ScreenHas(const ProcessResult& r, const std::string& text) {
  return r.out.find(text) != std::string::npos;
}

TEST(WriteFaults, ATargetThatIsADirectoryIsReportedAndLeftAsItWas) {
  TempDir dir;
  WriteListConfiguration(dir, "MASTER.LST", 30);
  dir.Write("MASTER.LST", LargeMasterList(3, 5));
  for (const char* target : {"MASTER.$$$", "MASTBLTG.SBJ"}) {
    std::filesystem::create_directory(dir.Root() + "/" + target);
    dir.Write(std::string(target) + "/inside", kPrevious);
  }
  const ProcessResult r = RunProcess({CATALOX_BINARY, "MASTER.LST", "/L/S/D"}, dir.Root());
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(ScreenHas(r, "Access denied")) << r.out;
  EXPECT_TRUE(ScreenHas(r, "Uploads Lists Written!")) << r.out;  // the letters after still run
  EXPECT_EQ(r.err, "catalox: MASTER.$$$: not written: Is a directory\n"
                   "catalox: MASTBLTG.SBJ: not written: Is a directory\n");
  for (const char* target : {"MASTER.$$$", "MASTBLTG.SBJ"})
    EXPECT_EQ(dir.Read(std::string(target) + "/inside"), kPrevious) << target;
  EXPECT_FALSE(HasListingTemporary(NamesIn(dir.Root()))) << r.out;
}

// The read-only directory holds for an ordinary user: a test run as root runs the program
// as nobody (through setpriv).
TEST(WriteFaults, AReadOnlyDirectoryIsReportedAndLeavesThePreviousListings) {
  std::vector<std::string> argv = {CATALOX_BINARY, "MASTER.LST", "/L/S"};
  if (geteuid() == 0) {
    if (RunProcess({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", CATALOX_BINARY,
                    "--version"}, "/").status != 0)
      GTEST_SKIP() << "running as root without a way to run the program as nobody (setpriv)";
    argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  TempDir dir;
  WriteListConfiguration(dir, "MASTER.LST", 30);
  dir.Write("MASTER.LST", LargeMasterList(3, 5));
  dir.Write("MASTER.$$$", kPrevious);
  dir.Write("MASTBLT.SBJ", kPrevious);
  ASSERT_EQ(chmod(dir.Root().c_str(), 0555), 0);
  const ProcessResult r = RunProcess(argv, dir.Root());
  chmod(dir.Root().c_str(), 0755);
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(ScreenHas(r, "Access denied")) << r.out;
  EXPECT_FALSE(ScreenHas(r, "Written!")) << r.out;
  EXPECT_EQ(r.err, "catalox: MASTER.$$$: not written: Permission denied\n"
                   "catalox: MASTBLT.SBJ: not written: Permission denied\n");
  EXPECT_EQ(dir.Read("MASTER.$$$"), kPrevious);
  EXPECT_EQ(dir.Read("MASTBLT.SBJ"), kPrevious);
  EXPECT_EQ(NamesIn(dir.Root()), (Names{"KRB11.CNF", "MASTBLT.SBJ", "MASTER.$$$", "MASTER.LST"}));
}

// A small memory file system of its own, mounted over a directory (root only).
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& path, const std::string& size) : path_(path) {
    std::filesystem::create_directory(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(WriteFaults, AFullFileSystemIsReportedAndLeavesThePreviousNewList) {
  if (geteuid() != 0) GTEST_SKIP() << "a full file system needs root to mount a small tmpfs";
  TempDir dir;
  const std::string board = dir.Root() + "/board";
  SmallFileSystem small(board, "192k");
  if (!small.Mounted()) GTEST_SKIP() << "no small tmpfs could be mounted here";
  TempDir scratch;  // the same files, written where there is room
  const std::string list = LargeMasterList(12, 100);  // about 100 kB: no room for a new list
  ASSERT_GT(list.size(), 90000u);
  WriteListConfiguration(scratch, "MASTER.LST", 30);
  scratch.Write("MASTER.LST", list);
  for (const char* name : {"KRB11.CNF", "MASTER.LST"})
    std::filesystem::copy_file(scratch.Root() + "/" + name, board + "/" + name);
  std::filesystem::copy_file(scratch.Root() + "/KRB11.CNF", board + "/MASTER.$$$");

  const ProcessResult r = RunProcess({CATALOX_BINARY, "MASTER.LST", "/L"}, board);
  ASSERT_TRUE(r.exited) << r.err;
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(ScreenHas(r, "Disk is full")) << r.out;
  EXPECT_EQ(r.err, "catalox: MASTER.$$$: not written: No space left on device\n");
  EXPECT_EQ(dir.Read("board/MASTER.$$$"), scratch.Read("KRB11.CNF"));
  EXPECT_EQ(dir.Read("board/MASTER.LST"), list);
  EXPECT_EQ(NamesIn(board), (Names{"KRB11.CNF", "MASTER.$$$", "MASTER.LST"}));
}

}  // namespace
}  // namespace catalox::e2e

// The master list changing under the new-list writer while it copies the list: cut short or
// overwritten part way through. The writer ends on what it can read and the new list is
// still made of whole CR LF lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "output/new_list_writer.h"
#include "output/writer_rig.h"

namespace catalox {
namespace {

using testing::CrLfFile;
using testing::FileLine;

// Long enough that the writer reads it in several pieces.
std::string LongList() {
  std::vector<std::string> lines(8, "");
  for (int s = 1; s <= 80; ++s) {
    lines.push_back("Subject " + std::to_string(s));
    for (int f = 1; f <= 50; ++f)
      lines.push_back(FileLine("F" + std::to_string(s * 100 + f) + ".ZIP", std::to_string(f), "06/01/95",
                               "A file with a description long enough"));
    lines.push_back("");
  }
  return CrLfFile(lines);
}

class ChangingList : public testing::WriterTest {
 protected:
  ChangingList() { UseDisk(); }

  // Writes the new list, changing the master list once its first line has been copied.
  WriteOutcome WriteChangingOnce(const std::function<void()>& change) {
    WriterView view = View();
    const ListingInput input = Input();
    bool changed = false;
    NewListSteps steps{[] {}, [] {}, [&](std::uint64_t, std::uint64_t) {
                         if (!changed) change();
                         changed = true;
                       }};
    return WriteNewListFile(view, input, steps);
  }

  static bool WholeLines(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
      if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return bytes.ends_with("\r\n") && bytes.find('\0') == std::string::npos;
  }
};

TEST_F(ChangingList, CutShortWhileCopiedEndsTheNewListWithWhatWasRead) {
  const std::string list = LongList();
  ASSERT_GT(list.size(), 3u * 64 * 1024);
  ReadList(list);
  const WriteOutcome outcome =
      WriteChangingOnce([this] { ASSERT_EQ(truncate(listFileName.c_str(), 2000), 0); });
  ASSERT_TRUE(outcome.written) << outcome.errorText;
  const std::string written = ReadFile("MASTER.$$$");
  EXPECT_TRUE(WholeLines(written));
  // The first piece read before the cut is copied; nothing after it.
  EXPECT_NE(written.find("F101.ZIP"), std::string::npos);
  EXPECT_EQ(written.find("F8050.ZIP"), std::string::npos);
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"MASTER.$$$", "MASTER.LST"}));
}

TEST_F(ChangingList, OverwrittenWhileCopiedWritesWhatIsThereToRead) {
  const std::string list = LongList();
  ReadList(list);
  const WriteOutcome outcome = WriteChangingOnce([this, &list] {
    const int fd = open(listFileName.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    std::string noise(list.size(), '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 % 256);
    ASSERT_EQ(pwrite(fd, noise.data(), noise.size(), 0), static_cast<ssize_t>(noise.size()));
    close(fd);
  });
  ASSERT_TRUE(outcome.written) << outcome.errorText;
  EXPECT_TRUE(WholeLines(ReadFile("MASTER.$$$")));
  EXPECT_EQ(NamesIn(), (std::vector<std::string>{"MASTER.$$$", "MASTER.LST"}));
}

}  // namespace
}  // namespace catalox

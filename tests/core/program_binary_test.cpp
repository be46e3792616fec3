// The real program, run headless (stdin from /dev/null, stdout to a file) as a cron job runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "core_rig.h"

namespace catalox::testing {
namespace {

// Starts the built program through the shell, in a directory with the example configuration and
// list, and judges it by its exit status, its printed screen and the files it leaves. Run has to
// come first, because it fills the screen text that ScreenLines cuts into rows. Each further Run
// replaces that text but keeps the listings already written.
class ProgramBinaryTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    for (const char* name : {"KRB11.CNF", "MASTER.LST"})
      std::filesystem::copy_file(std::filesystem::path(CATALOX_SOURCE_DIR) / "examples" / name, name);
  }

  // Runs the binary with the arguments; the exit status, and the screen it printed.
  int Run(const std::string& arguments) {
    // The program's path is quoted against spaces; the arguments are not, so the shell splits them
    // into words.
    const std::string command =
        std::string("'") + CATALOX_BINARY + "' " + arguments + " < /dev/null > screen.txt 2> errors.txt";
    const int status = std::system(command.c_str());
    screen = ReadFile("screen.txt");
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
    // which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::string> ScreenLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last newline is not returned as a line.
    for (std::size_t end = screen.find('\n'); end != std::string::npos; end = screen.find('\n', start)) {
      lines.push_back(screen.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  std::string screen;
};

TEST_F(ProgramBinaryTest, BatchRunOnTheExampleBoardPrintsItsScreenAndWritesEveryListing) {
  EXPECT_EQ(Run("master.lst /l/d/n/s"), 0) << ReadFile("errors.txt");
  for (const char* name : {"MASTER.$$$", "MASTBLT.SBJ", "MASTBLTG.SBJ", "MASTBLT.ULD", "MASTBLTG.ULD",
                           "MASTBLT.ULN", "MASTBLTG.ULN"})
    EXPECT_GT(std::filesystem::file_size(name), 0U) << name;
  const std::vector<std::string> lines = ScreenLines();
  ASSERT_EQ(lines.size(), 25U) << screen;
  // Indexes count from 0, so lines[3] is row 4 of the 25.
  EXPECT_EQ(lines[3], std::string(26, ' ') + "Input File:  MASTER.LST");
  EXPECT_EQ(lines[10], Centred("New File List Written to Disk!"));
  EXPECT_EQ(lines[19], Centred("Subject Lists Written!"));
  EXPECT_EQ(lines[21], std::string(26, ' ') + "File Processing Completed!");
  EXPECT_EQ(screen.find('\x1b'), std::string::npos) << "plain text, no escape sequences";
  EXPECT_EQ(ReadFile("errors.txt"), "");
}

TEST_F(ProgramBinaryTest, FailuresEndWithStatusOneAndSayWhyOnTheScreen) {
  EXPECT_EQ(Run("/L"), 1);
  EXPECT_EQ(ScreenLines().at(12), Centred("Bad filename"));
  EXPECT_EQ(Run("GONE.LST /L"), 1);
  EXPECT_EQ(ScreenLines().at(12), Centred("File not found"));
  std::filesystem::remove("KRB11.CNF");
  EXPECT_EQ(Run("MASTER.LST /L"), 1);
  EXPECT_NE(screen.find("File not found"), std::string::npos);
  EXPECT_NE(screen.find("Error with Configuration File!"), std::string::npos);
  // Checked once at the end, which covers all three failed runs.
  EXPECT_FALSE(Exists("MASTER.$$$"));
}

}  // namespace
}  // namespace catalox::testing

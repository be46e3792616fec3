// Hostile master lists through a whole batch run (/L/D/N/S/H/J) of the real binary: no crash,
// a clear message where no listing can be made, well-formed listings where they can, and
// peak memory bounded by the longest line plus the tables. The lists are made in the test
// and removed with its directory.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/e2e_support.h"
#include "e2e/fault_lists.h"

namespace catalox::e2e {
namespace {

constexpr long kMegabyte = 1024 * 1024;
// What the program needs besides its lines and tables: code, buffers, the screen.
constexpr long kBaseBytes = 16 * kMegabyte;
// A sanitizer build keeps shadow memory and freed blocks: its peak says nothing.
#ifdef CATALOX_SANITIZE
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

const std::vector<std::string> kListings = {"H.$$$",     "HBLT.SBJ", "HBLTG.SBJ", "HBLT.ULD", "HBLTG.ULD",
                                            "HBLT.ULN",  "HBLTG.ULN", "H.HTM",     "H.JSON"};

struct Outcome {
  bool exited = false;
  int status = -1;
  long peakBytes = 0;
  std::string screen;
};

// Writes the list as H.LST and runs every listing on it, under GNU time where there is one:
// a child starts as a copy of the test, and its own peak memory would count the test's.
Outcome RunOn(const TempDir& dir, std::string list) {
  WriteListConfiguration(dir, "H.LST", 32767);
  dir.Write("H.LST", list);
  std::string().swap(list);
  const bool timed = access("/usr/bin/time", X_OK) == 0;
  TempDir measure;
  const std::string peakFile = measure.Root() + "/peak";
  std::vector<std::string> argv = {CATALOX_BINARY, "H.LST", "/L/D/N/S/H/J"};
  if (timed) argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M", "-o", peakFile});
  ChildProcess child(argv, dir.Root());
  Outcome run;
  if (!child.Wait(300000)) return run;
  run.exited = child.Exited();
  run.status = child.ExitStatus();
  // GNU time's last line is the figure (a line about a failing status may come first).
  const std::string report = measure.Read("peak");
  const std::size_t last = report.find_last_of('\n', report.size() >= 2 ? report.size() - 2 : 0);
  const long kilobytes = std::atol(report.c_str() + (last == std::string::npos ? 0 : last + 1));
  run.peakBytes = (timed ? kilobytes : child.PeakKilobytes()) * 1024;
  run.screen = child.Out();
  return run;
}

void ExpectPeakWithin(const Outcome& run, long bytes) {
  if (!kMemoryMeasured) return;
  EXPECT_LE(run.peakBytes, kBaseBytes + bytes) << run.peakBytes / kMegabyte << " MB";
}

// Every listing written, each a sequence of CR LF lines with no code-0 byte (the page and
// the document: of LF lines, with no CR); the number of lines of each.
std::vector<std::size_t> ExpectListings(const TempDir& dir) {
  std::vector<std::size_t> lines;
  for (const std::string& name : kListings) {
    const std::string bytes = dir.Read(name);
    const bool lfLines = name.ends_with(".HTM") || name.ends_with(".JSON");
    EXPECT_TRUE(bytes.ends_with(lfLines ? "\n" : "\r\n")) << name;
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << name;
    std::size_t count = 0, bare = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') ++count;
      if (lfLines ? bytes[i] == '\r'
                  : (bytes[i] == '\r') != (i + 1 < bytes.size() && bytes[i + 1] == '\n'))
        ++bare;
    }
    EXPECT_EQ(bare, 0u) << name << ": a CR or LF that is not a line end of the file's kind";
    lines.push_back(count);
  }
  return lines;
}

void ExpectNoListingAndTheReason(const TempDir& dir, const Outcome& run) {
  ASSERT_TRUE(run.exited) << run.screen;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.screen.find("No subjects or files in H.LST"), std::string::npos) << run.screen;
  EXPECT_EQ(NamesIn(dir.Root()), (std::vector<std::string>{"H.LST", "KRB11.CNF"}));
}

TEST(HostileLists, OneHundredMegabytesWithoutALineEnd) {
  TempDir dir;
  const std::size_t size = 100 * kMegabyte;
  const Outcome run = RunOn(dir, std::string(size, 'x'));
  ExpectNoListingAndTheReason(dir, run);
  ExpectPeakWithin(run, static_cast<long>(2 * size));  // the line, and its growth while read
}

TEST(HostileLists, AFileOfCodeZeroBytes) {
  TempDir dir;
  const Outcome run = RunOn(dir, std::string(20 * kMegabyte, '\0'));
  ExpectNoListingAndTheReason(dir, run);
  ExpectPeakWithin(run, 0);
}

TEST(HostileLists, ABinaryFile) {
  TempDir dir;
  std::mt19937 random(1993);
  std::string bytes(16 * kMegabyte, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  const Outcome run = RunOn(dir, std::move(bytes));
  ASSERT_TRUE(run.exited) << run.screen;
  ASSERT_TRUE(run.status == 0 || run.status == 1) << run.screen;
  if (run.status == 0) ExpectListings(dir);
  ExpectPeakWithin(run, 16 * kMegabyte);
}

TEST(HostileLists, LinesOfOneMegabyte) {
  TempDir dir;
  const std::string longText(kMegabyte, 'd');
  std::string list = "Long Line Board\r\n\r\n\r\n\r\n\r\nLong lines\r\n\r\n\r\n";  // not copied
  for (int s = 1; s <= 3; ++s) {
    list += "Long subject " + std::to_string(s) + "\r\n";
    for (int f = 1; f <= 10; ++f) {
      list += ListFileLine("LONG" + std::to_string(s) + std::to_string(f) + ".ZIP", 100 * f, "05/05/95",
                           longText) + "\r\n";
      list += std::string(12, ' ') + longText + "\r\n";  // a continuation line as long
    }
    list += "\r\n";
  }
  const Outcome run = RunOn(dir, std::move(list));
  ASSERT_TRUE(run.exited) << run.screen;
  EXPECT_EQ(run.status, 0) << run.screen;
  const std::vector<std::size_t> lines = ExpectListings(dir);
  EXPECT_GT(dir.Read("H.$$$").size(), 60 * kMegabyte);  // every long line copied whole
  EXPECT_EQ(dir.Read("HBLT.ULD").find(longText), std::string::npos);  // uploads show 80 columns
  ExpectPeakWithin(run, 4 * kMegabyte);
}

TEST(HostileLists, OneHundredThousandSubjects) {
  TempDir dir;
  constexpr int kSubjects = 100000;
  const Outcome run = RunOn(dir, LargeMasterList(kSubjects, 1));
  ASSERT_TRUE(run.exited) << run.screen;
  EXPECT_EQ(run.status, 0) << run.screen;
  const std::vector<std::size_t> lines = ExpectListings(dir);
  EXPECT_GT(lines[1], static_cast<std::size_t>(kSubjects));  // a line for every subject
  ExpectPeakWithin(run, kSubjects * 400L + 2L * kSubjects * 80);  // the tables
}

TEST(HostileLists, OneMillionRecentUploads) {
  TempDir dir;
  constexpr int kUploads = 1000000;
  const Outcome run = RunOn(dir, LargeMasterList(1000, kUploads / 1000));
  ASSERT_TRUE(run.exited) << run.screen;
  EXPECT_EQ(run.status, 0) << run.screen;
  const std::vector<std::size_t> lines = ExpectListings(dir);
  EXPECT_GT(lines[3], static_cast<std::size_t>(kUploads));  // newest first
  EXPECT_GT(lines[5], static_cast<std::size_t>(kUploads));  // by name
  ExpectPeakWithin(run, kUploads * 300L);  // the uploads table
}

}  // namespace
}  // namespace catalox::e2e

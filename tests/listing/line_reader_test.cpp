#include "listing/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace catalox {
namespace {

using testing::TempDir;

// Reads every line the way the passes do (read, handle, then ask AtEnd) and checks that
// AtEnd turns true exactly after the last line.
std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) {
    lines.push_back(line);
    if (reader.AtEnd()) break;
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_FALSE(reader.ReadFailed());
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, ReadsTheLinesOfTheFile) {
  TempDir dir;
  const LineCase& c = GetParam();
  dir.Write("LIST.TXT", c.bytes);
  LineReader reader;
  ASSERT_TRUE(reader.Open(dir.Path("LIST.TXT")));
  EXPECT_EQ(reader.Length(), c.bytes.size());
  EXPECT_EQ(ReadAll(reader), c.lines);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRules,
    ::testing::Values(
        LineCase{"CrLf", "ONE\r\nTWO\r\n", {"ONE", "TWO"}},
        LineCase{"BareCr", "ONE\rTWO\r", {"ONE", "TWO"}},
        LineCase{"BareLfInsideCrFile", "ONE\r\nA\nB\r\nC\n\rD\r\n", {"ONE", "A\nB", "C\n\rD"}},
        LineCase{"CrAfterConsumedLfEndsAnEmptyLine", "ONE\r\n\rTWO\r\n", {"ONE", "", "TWO"}},
        LineCase{"LfOnlyFile", "ONE\nTWO\n", {"ONE", "TWO"}},
        LineCase{"LfFileDropsCrBeforeLf", "ONE\nTWO\r\nA\rB\n", {"ONE", "TWO", "A\rB"}},
        LineCase{"NulDropped", "A\0B\r\n\0\r\n"s, {"AB", ""}},
        LineCase{"CtrlZEndsTheFile", "ONE\r\nTW\x1aO\r\nTHREE\r\n", {"ONE", "TW"}},
        LineCase{"CtrlZAfterALineEnd", "ONE\r\n\x1aTWO\r\n", {"ONE"}},
        LineCase{"LastLineWithoutEnd", "ONE\r\nTWO", {"ONE", "TWO"}},
        LineCase{"TrailingEmptyLine", "ONE\r\n\r\n", {"ONE", ""}},
        LineCase{"TabsAndBlanksKept", "\t A \r\n", {"\t A "}},
        LineCase{"EmptyFile", "", {}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LineReader, ReadsLinesLongerThanTheBufferWholeAndCountsWhatIsConsumed) {
  TempDir dir;
  const std::string huge(1'000'000, 'x');
  // A CR LF split across the 64 KiB buffer boundary must still be one line end.
  const std::string edge(64 * 1024 - 1, 'y');
  const std::string bytes = edge + "\r\n" + huge + "\r\nEND\r\n";
  dir.Write("big.lst", bytes);
  LineReader reader;
  ASSERT_TRUE(reader.Open(dir.Path("big.lst")));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, edge);
  EXPECT_EQ(reader.Consumed(), edge.size() + 2);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, huge);
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "END");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.Consumed(), bytes.size());
  EXPECT_EQ(reader.Length(), bytes.size());
}

// Most lines are handed out as views into the read buffer; a line that meets the buffer's
// edge, or holds bytes to drop, is assembled byte by byte. Moving the edge across every place
// of a few awkward lines must give the same lines and the same byte counts.
TEST(LineReader, LinesGiveTheSameResultWhereverTheBufferEdgeFalls) {
  struct Piece {
    std::string bytes;  // the line and its end as in the file
    std::string line;   // the line as read
  };
  using namespace std::string_literals;
  const std::vector<Piece> crPieces = {
      {"AB\r\n", "AB"}, {"\r\n", ""}, {"C\n\rD\r\n", "C\n\rD"}, {"E\0F\r\n"s, "EF"},
      {"G\r", "G"},     {"H\nI\r\n", "H\nI"}, {"LAST\r\n", "LAST"}};
  const std::vector<Piece> lfPieces = {
      {"AB\n", "AB"}, {"\n", ""}, {"C\rD\n", "C\rD"}, {"E\0F\r\n"s, "EF"},
      {"\r\n", ""},  {"G\r\r\n", "G\r"}, {"LAST\n", "LAST"}};
  constexpr std::size_t kBuffer = 64 * 1024;
  for (const auto* pieces : {&crPieces, &lfPieces}) {
    const std::string firstEnd = pieces == &crPieces ? "\r\n" : "\n";
    for (std::size_t shortBy = 1; shortBy <= 14; ++shortBy) {
      TempDir dir;
      const std::string first(kBuffer - shortBy - firstEnd.size(), 'x');
      std::string bytes = first + firstEnd;
      std::vector<std::string> expected{first};
      std::vector<std::uint64_t> ends{bytes.size()};
      for (const Piece& piece : *pieces) {
        bytes += piece.bytes;
        expected.push_back(piece.line);
        ends.push_back(bytes.size());
      }
      dir.Write("EDGE.LST", bytes);
      LineReader reader;
      ASSERT_TRUE(reader.Open(dir.Path("EDGE.LST")));
      std::string_view line;
      for (std::size_t n = 0; n < expected.size(); ++n) {
        ASSERT_TRUE(reader.NextLine(line)) << shortBy << " line " << n;
        EXPECT_EQ(line, expected[n]) << shortBy << " line " << n;
        EXPECT_EQ(reader.Consumed(), ends[n]) << shortBy << " line " << n;
        EXPECT_EQ(reader.AtEnd(), n + 1 == expected.size()) << shortBy << " line " << n;
      }
      EXPECT_FALSE(reader.NextLine(line));
    }
  }
}

// Lines of every length from 0 to 149, over several buffers: each line end is found
// wherever it falls in a word of the search or at a buffer's edge, in both kinds of file.
TEST(LineReader, LinesOfEveryLengthAreReadWhole) {
  for (const std::string end : {"\r\n", "\n"}) {
    TempDir dir;
    std::string bytes;
    std::vector<std::string> expected;
    for (int n = 0; n < 3000; ++n) {
      std::string text(static_cast<std::size_t>(n % 150), static_cast<char>('a' + n % 26));
      bytes += text + end;
      expected.push_back(std::move(text));
    }
    dir.Write("EVERY.LST", bytes);
    LineReader reader;
    ASSERT_TRUE(reader.Open(dir.Path("EVERY.LST")));
    std::string_view line;
    for (std::size_t n = 0; n < expected.size(); ++n) {
      ASSERT_TRUE(reader.NextLine(line)) << n;
      ASSERT_EQ(line, expected[n]) << n;
    }
    EXPECT_FALSE(reader.NextLine(line));
    EXPECT_EQ(reader.Consumed(), bytes.size());
  }
}

TEST(LineReader, OpensANameTypedInAnotherCase) {
  TempDir dir;
  dir.Write("master.lst", "ONE\r\n");
  LineReader reader;
  ASSERT_TRUE(reader.Open(dir.Path("MASTER.LST")));
  EXPECT_EQ(ReadAll(reader), std::vector<std::string>{"ONE"});
}

TEST(LineReader, RefusesAMissingFileAndADirectory) {
  TempDir dir;
  LineReader reader;
  const Expected<> missing = reader.Open(dir.Path("NONE.LST"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().Reason(), "No such file or directory");
  std::filesystem::create_directory(dir.Path("SUB.LST"));
  const Expected<> directory = reader.Open(dir.Path("SUB.LST"));
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.Error().Reason(), "Is a directory");
  std::string line;
  EXPECT_FALSE(reader.ReadLine(line));
}

}  // namespace
}  // namespace catalox

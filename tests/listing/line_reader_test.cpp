#include "listing/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "listing/control_bytes.h"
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
  // A CR LF split across the buffer's edge must still be one line end.
  const std::string edge(LineReader::kBufferSize - 1, 'y');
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
  constexpr std::size_t kBuffer = LineReader::kBufferSize;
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

// The quick search of control characters against the plain one: every byte value at every
// place of a block, and blocks of mixed bytes.
TEST(ControlBytes, TheQuickSearchFindsWhatThePlainOneFinds) {
  std::string block(kControlBlock, 'x');
  for (int value = 0; value < 256; ++value) {
    for (std::size_t at = 0; at < kControlBlock; ++at) {
      block[at] = static_cast<char>(value);
      ASSERT_EQ(ControlBytes(block.data()), ControlBytesPlain(block.data(), kControlBlock)) << value << " at " << at;
      block[at] = 'x';
    }
  }
  std::mt19937 random(26);
  for (int n = 0; n < 2000; ++n) {
    for (char& c : block) c = static_cast<char>(random() % 5 == 0 ? random() % 40 : random() % 256);
    ASSERT_EQ(ControlBytes(block.data()), ControlBytesPlain(block.data(), kControlBlock)) << n;
  }
  // Many blocks at once, as the reader's buffer is searched.
  std::string buffer(kControlBlock * 40, 'x');
  for (char& c : buffer) c = static_cast<char>(random() % 3 == 0 ? random() % 40 : random() % 256);
  std::vector<std::uint64_t> places(40);
  ControlBlocks(buffer.data(), 40, places.data());
  for (std::size_t b = 0; b < 40; ++b)
    ASSERT_EQ(places[b], ControlBytesPlain(buffer.data() + b * kControlBlock, kControlBlock)) << b;
  EXPECT_EQ(ControlBytesPlain("a\rb\n", 4), 0b1010u);
  EXPECT_EQ(ControlBytesPlain("\r\r\r", 2), 0b11u) << "only the bytes asked for";
}

// Reads every line of the bytes the quick way and the plain way and compares what each line
// gives: its text, the bytes consumed, whether it stands in the file as text and CR LF, and
// whether the file ends after it.
void ExpectBothSearchesAgree(const std::string& bytes, const std::string& label) {
  LineReader quick(LineSearch::Quick);
  LineReader plain(LineSearch::Plain);
  ASSERT_TRUE(quick.Open(ListSource{"LIST", bytes}));
  ASSERT_TRUE(plain.Open(ListSource{"LIST", bytes}));
  std::string_view q;
  std::string_view p;
  for (int n = 0;; ++n) {
    const bool gotQuick = quick.NextLine(q);
    ASSERT_EQ(gotQuick, plain.NextLine(p)) << label << " line " << n;
    if (!gotQuick) break;
    ASSERT_EQ(q, p) << label << " line " << n;
    ASSERT_EQ(quick.Consumed(), plain.Consumed()) << label << " line " << n;
    ASSERT_EQ(quick.Verbatim(), plain.Verbatim()) << label << " line " << n;
    ASSERT_EQ(quick.AtEnd(), plain.AtEnd()) << label << " line " << n;
  }
}

TEST(LineReader, TheQuickSearchReadsTheLinesThePlainOneReads) {
  using namespace std::string_literals;
  // Awkward lines at the start, in the middle, and across the edge of the read buffer.
  const std::vector<std::string> pieces = {
      "AB\r\n"s, "\r\n"s,      "C\n\rD\r\n"s, "E\0F\r\n"s, "G\r"s,     "H\nI\r\n"s, "J\tK\x1b[1mL\r\n"s,
      "M\r\r\n"s, "N\x1aO\r\n"s, "\n"s,          "P\rQ\n"s,   "\r\n\r\n"s, "R\n"s,      "S"s};
  std::mt19937 random(1993);
  for (const std::string start : {"FIRST\r\n", "FIRST\n"}) {
    constexpr std::size_t kEdge = LineReader::kBufferSize;
    for (const std::size_t filler : {std::size_t{0}, std::size_t{10}, kEdge - 9, kEdge - 2, kEdge + 63, 2 * kEdge + 1}) {
      for (const std::string& piece : pieces) {
        const std::string bytes = start + std::string(filler, 'x') + "\r\n" + piece + "TAIL\r\nEND";
        ExpectBothSearchesAgree(bytes, start.substr(5) == "\n" ? "Linux" : "CR");
      }
    }
    // Lines of many bytes and lengths, mostly ordinary characters.
    const std::string alphabet = "ab \r\n\t\x1b"s + '\0';  // no Ctrl-Z: it would end the reading
    for (int n = 0; n < 300; ++n) {
      std::string bytes = start;
      const std::size_t length = random() % 3 == 0 ? 2 * LineReader::kBufferSize + random() % 1000 : random() % 400;
      for (std::size_t i = 0; i < length; ++i)
        bytes += random() % 10 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>('a' + random() % 26);
      ExpectBothSearchesAgree(bytes, "random " + std::to_string(n));
    }
  }
}

}  // namespace
}  // namespace catalox

/*
 * Checks the count of what a Ctrl-Z leaves unread in a list. Each case is read to its end by a
 * LineReader, and the reader, its source and the number of lines read then go to UnreadAfterCtrlZ.
 * Every case runs from a file and from memory, which must agree. The last test checks the sentence
 * made from the figures.
 */
#include "listing/unread_tail.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace catalox {
namespace {

using testing::TempDir;

// The line is where the Ctrl-Z stands, counted from 1; the lines and bytes are those after it,
// without the Ctrl-Z itself. B, CR, LF and C after it make 2 lines and 4 bytes. No tail is
// expected when nothing, or only more Ctrl-Z, follows.
struct TailCase {
  const char* name;
  std::string bytes;
  std::optional<UnreadTail> tail;  // line, lines, bytes
};

// Lets GoogleTest name a failing case by its label instead of dumping its bytes, which run to
// 100,000 in one case.
void PrintTo(const TailCase& c, std::ostream* out) { *out << c.name; }

// Reads every line as a pass does; what the Ctrl-Z left unread.
std::optional<UnreadTail> ReadAndCount(const ListSource& source) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(source));
  std::int64_t lines = 0;
  std::string_view line;
  while (reader.NextLine(line)) ++lines;
  return UnreadAfterCtrlZ(reader, source, lines);
}

class UnreadTails : public ::testing::TestWithParam<TailCase> {};

TEST_P(UnreadTails, AreCountedFromAFileAndFromMemoryAlike) {
  const TailCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.Write("LIST.LST", c.bytes);
  // A source without bytes is read from its path; one with bytes is read from memory.
  for (const ListSource& source : {ListSource{path, {}}, ListSource{"LIST.LST", std::string_view(c.bytes)}}) {
    SCOPED_TRACE(source.bytes ? "in memory" : "on disk");
    const std::optional<UnreadTail> tail = ReadAndCount(source);
    ASSERT_EQ(tail.has_value(), c.tail.has_value());
    if (!tail) continue;
    EXPECT_EQ(tail->line, c.tail->line);
    EXPECT_EQ(tail->lines, c.tail->lines);
    EXPECT_EQ(tail->bytes, c.tail->bytes);
  }
}

// 1,024 lines of 64 bytes: a Ctrl-Z after them stands first in the reader's second buffer.
const std::string kOneBuffer = [] {
  std::string bytes;
  for (int i = 0; i < 1024; ++i) bytes += std::string(62, 'x') + "\r\n";
  return bytes;
}();

// In the last case the CR is byte 65,536 after the Ctrl-Z and its LF the next; the pair must still
// end one line, not two.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadTails,
    ::testing::Values(
        TailCase{"NoCtrlZ", "A\r\nB\r\n", std::nullopt},
        TailCase{"CtrlZAtTheEnd", "A\r\n\x1a", std::nullopt},
        TailCase{"CtrlZPadding", "A\r\n\x1a\x1a\x1a", std::nullopt},
        TailCase{"AtTheStartOfALine", "A\r\n\x1a" "B\r\nC", UnreadTail{2, 2, 4}},
        TailCase{"InsideALine", "A\r\nB\x1a" "C\r\nD\r\n", UnreadTail{2, 2, 6}},
        TailCase{"EveryKindOfLineEnd", "A\n\x1a" "B\nC\rD\r\n", UnreadTail{2, 3, 7}},
        TailCase{"OnlyALineEnd", "A\r\n\x1a\r\n", UnreadTail{2, 1, 2}},
        TailCase{"InALineLongerThanTheBuffer", "A\r\n" + std::string(100000, 'x') + "\x1a" "tail\r\n",
                 UnreadTail{2, 1, 6}},
        TailCase{"FirstInTheSecondBuffer", kOneBuffer + "\x1a" "rest\r\n", UnreadTail{1025, 1, 6}},
        TailCase{"CrLfAcrossTwoPiecesOfTheCount", "A\r\n\x1a" + std::string(65535, 'z') + "\r\nw",
                 UnreadTail{2, 2, 65538}}));

// The line number, 57 or 3 here, does not appear in the text.
TEST(UnreadTailText, CountsInWordsForOneAndForMore) {
  EXPECT_EQ(UnreadTailText({57, 12, 3456}),
            "Ctrl-Z (code 26) ends the reading here: 12 lines (3,456 bytes) after it are not read");
  EXPECT_EQ(UnreadTailText({3, 1, 1}), "Ctrl-Z (code 26) ends the reading here: 1 line (1 byte) after it is not read");
}

}  // namespace
}  // namespace catalox

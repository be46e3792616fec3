#include "platform/background_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace catalox {
namespace {

class BackgroundWriterTest : public testing::TempDirectoryTest {};

constexpr std::size_t kSize = 64 * 1024;

// Fills a buffer of kSize bytes with `used` copies of `byte` and hands it over.
int HandBytes(BackgroundWriter& writer, std::unique_ptr<char[]>& buffer, char byte, std::size_t used) {
  std::memset(buffer.get(), byte, used);
  return writer.Hand(buffer, used);
}

// More buffers than the writer keeps in flight, so that handing over waits for spare ones;
// everything lands in order after the bytes the file held before, and Stop waits for it.
TEST_F(BackgroundWriterTest, WritesEveryBufferInOrderAfterTheFirstBytes) {
  const int fd = open("LIST.$$$", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "head", 4), 4);
  BackgroundWriter writer;
  EXPECT_EQ(writer.Stop(), 0);  // nothing ran
  ASSERT_TRUE(writer.Start(fd, 4, kSize));
  auto buffer = std::make_unique<char[]>(kSize);
  std::string expected = "head";
  for (int i = 0; i < 200; ++i) {  // 200 buffers of up to 64 KiB: past several write-back steps
    const char byte = static_cast<char>('a' + i % 26);
    const std::size_t used = kSize - static_cast<std::size_t>(i);
    ASSERT_EQ(HandBytes(writer, buffer, byte, used), 0);
    ASSERT_NE(buffer, nullptr);
    expected.append(used, byte);
  }
  EXPECT_EQ(writer.Stop(), 0);
  EXPECT_FALSE(writer.Running());
  close(fd);
  EXPECT_TRUE(ReadFile("LIST.$$$") == expected);
}

// A write that fails (a pipe whose reader has gone) is reported by the next hand-over and
// by Stop; nothing is written after it, and a new start does not carry it over.
TEST_F(BackgroundWriterTest, AFailedWriteIsReportedAndStopsTheWriting) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  BackgroundWriter writer;
  ASSERT_TRUE(writer.Start(ends[1], 0, kSize));
  auto buffer = std::make_unique<char[]>(kSize);
  int reported = 0;
  for (int i = 0; i < 50 && reported == 0; ++i) reported = HandBytes(writer, buffer, 'x', 100);
  EXPECT_EQ(reported, EPIPE);
  EXPECT_EQ(writer.Hand(buffer, 100), EPIPE);  // refused at once from now on
  EXPECT_EQ(writer.Stop(), EPIPE);
  close(ends[1]);

  const int fd = open("LIST.$$$", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(writer.Start(fd, 0, kSize));
  EXPECT_EQ(HandBytes(writer, buffer, 'y', 3), 0);
  EXPECT_EQ(writer.Stop(), 0);
  close(fd);
  EXPECT_EQ(ReadFile("LIST.$$$"), "yyy");
}

// Stopping to discard drops what is not yet written and ends at once.
TEST_F(BackgroundWriterTest, StoppingToDiscardEndsTheThread) {
  const int fd = open("LIST.$$$", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  BackgroundWriter writer;
  ASSERT_TRUE(writer.Start(fd, 0, kSize));
  auto buffer = std::make_unique<char[]>(kSize);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(HandBytes(writer, buffer, 'z', kSize), 0);
  EXPECT_EQ(writer.Stop(true), 0);
  EXPECT_FALSE(writer.Running());
  close(fd);
  const std::string written = ReadFile("LIST.$$$");
  EXPECT_LE(written.size(), 20 * kSize);
  EXPECT_EQ(written.find_first_not_of('z'), std::string::npos);
}

}  // namespace
}  // namespace catalox

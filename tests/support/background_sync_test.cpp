#include "support/background_sync.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/temp_directory.h"

namespace catalox {
namespace {

class BackgroundSyncTest : public testing::TempDirectoryTest {};

// Stop waits for the syncs asked for, so that each outcome below is certain: a file syncs,
// a pipe cannot be synced and its error comes back once, and the same object starts again.
TEST_F(BackgroundSyncTest, StopReportsWhatTheSyncsGave) {
  BackgroundSync sync;
  EXPECT_FALSE(sync.Running());
  EXPECT_EQ(sync.Stop(), 0);  // nothing ran

  const int file = open("LIST.$$$", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, "data", 4), 4);
  sync.Start(file);
  EXPECT_TRUE(sync.Running());
  sync.Nudge();
  EXPECT_EQ(sync.Stop(), 0);
  EXPECT_FALSE(sync.Running());

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  sync.Start(pipeEnds[1]);
  sync.Nudge();
  EXPECT_EQ(sync.Stop(), EINVAL);
  EXPECT_EQ(sync.Stop(), 0);  // reported once

  sync.Start(file);
  EXPECT_EQ(sync.Stop(), 0);  // the earlier failure is not carried over
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  close(file);
}

}  // namespace
}  // namespace catalox

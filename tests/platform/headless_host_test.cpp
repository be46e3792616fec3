#include "platform/headless_host.h"

#include <gtest/gtest.h>

namespace catalox {
namespace {

// Reads keys until the host gives up, at most `reads` times.
int ReadsUntilStop(HeadlessHost& host, int reads) {
  int done = 0;
  while (!host.StopRequested() && done < reads) {
    EXPECT_EQ(host.ReadKey(), "");
    ++done;
  }
  return done;
}

TEST(HeadlessHost, HasNoKeyboardAndEndsAPromptThatWaitsForOne) {
  HeadlessHost host(50);
  EXPECT_FALSE(host.HasKeyboard());
  EXPECT_FALSE(host.StopRequested());
  ReadsUntilStop(host, 1000);  // each empty read sleeps, so this ends well before the bound
  EXPECT_TRUE(host.StopRequested());
  EXPECT_TRUE(host.GaveUpWaitingForKey());
}

TEST(HeadlessHost, WorkBetweenReadsIsNotWaitingForAKey) {
  HeadlessHost host(50);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(host.ReadKey(), "");
    host.WaitTicks(1);  // about 55 ms of work each time, longer than the limit in all
    host.Pump();
  }
  EXPECT_FALSE(host.GaveUpWaitingForKey());
  EXPECT_FALSE(host.StopRequested());
}

TEST(HeadlessHost, WaitTicksWaitsOnTheTickCounter) {
  HeadlessHost host;
  const std::uint64_t start = host.Ticks();
  host.WaitTicks(0);
  host.WaitTicks(-3);
  host.WaitTicks(2);
  EXPECT_GE(host.Ticks(), start + 2);
}

}  // namespace
}  // namespace catalox

/*
 * Checks the scripted host's own clock, hooks and key queue, on which tests that use it depend.
 * The cases sit on the edges of the tick arithmetic: 18 ticks are still inside the first second
 * and 19 are past it, while 91 ticks are exactly 5 seconds. Ticks are added directly, by waiting
 * or by empty reads, and the results are read back through the clock, the counters and a counting
 * hook.
 */
#include "support/scripted_host.h"

#include <gtest/gtest.h>

#include "model/keys.h"

namespace catalox {
namespace {

TEST(ScriptedHost, TheClockRollsOverAtMidnightMonthEndAndYearEnd) {
  struct Case {
    DateTime start;
    std::uint64_t ticks;
    DateTime expected;
  };
  // 546 ticks are exactly 30 seconds (546 * 5 / 91), so those rows land on midnight itself. The
  // last row's 1572480 ticks are 18.2 times 86400.
  const std::vector<Case> cases = {
      {{2026, 12, 22, 10, 0, 0}, 0, {2026, 12, 22, 10, 0, 0}},
      {{2026, 12, 22, 10, 0, 0}, 18, {2026, 12, 22, 10, 0, 0}},  // 0.99 s
      {{2026, 12, 22, 10, 0, 0}, 19, {2026, 12, 22, 10, 0, 1}},
      {{2026, 12, 22, 10, 59, 59}, 19, {2026, 12, 22, 11, 0, 0}},
      {{2026, 12, 22, 23, 59, 59}, 19, {2026, 12, 23, 0, 0, 0}},
      {{2026, 12, 31, 23, 59, 59}, 19, {2027, 1, 1, 0, 0, 0}},
      {{2028, 2, 28, 23, 59, 30}, 546, {2028, 2, 29, 0, 0, 0}},  // 30 s into a leap day
      {{2027, 2, 28, 23, 59, 30}, 546, {2027, 3, 1, 0, 0, 0}},
      {{2026, 12, 22, 0, 0, 0}, 18 * 86400 + 86400 / 5, {2026, 12, 23, 0, 0, 0}},  // one day
  };
  for (const Case& c : cases) {
    ScriptedHost host(c.start);
    host.AdvanceTicks(c.ticks);
    EXPECT_EQ(host.Now(), c.expected) << c.expected.year << "-" << c.expected.month << "-"
                                      << c.expected.day << " " << c.expected.hour << ":"
                                      << c.expected.minute << ":" << c.expected.second;
    EXPECT_EQ(host.Ticks(), c.ticks);
  }
}

TEST(ScriptedHost, SecondsSinceMidnightStartAgainAfterMidnight) {
  ScriptedHost host({2026, 12, 31, 23, 59, 59});
  EXPECT_DOUBLE_EQ(host.SecondsSinceMidnight(), 86399.0);
  host.AdvanceTicks(91);  // 5 s
  // 86399 + 5 is 86404, which leaves 4 once the whole day is taken off. The comparison is a near
  // one because the ticks are divided in floating point.
  EXPECT_NEAR(host.SecondsSinceMidnight(), 4.0, 1e-9);
}

TEST(ScriptedHost, WaitTicksAdvancesTheClockAndReturnsAtOnceForNothing) {
  ScriptedHost host;
  host.WaitTicks(0);
  host.WaitTicks(-3);
  EXPECT_EQ(host.Ticks(), 0u);
  EXPECT_EQ(host.WaitedTicks(), 0u);
  host.WaitTicks(5);
  host.WaitTicks(182);
  EXPECT_EQ(host.Ticks(), 187u);
  EXPECT_EQ(host.WaitedTicks(), 187u);
  // 187 ticks are 10.27 seconds, and the clock drops the fraction.
  EXPECT_EQ(host.Now(), (DateTime{2026, 12, 22, 10, 0, 10}));
}

TEST(ScriptedHost, TheSecondHookRunsWhenASecondHasPassed) {
  ScriptedHost host;
  int calls = 0;
  host.SetSecondHook([&calls] { ++calls; });
  host.AdvanceTicks(18);
  EXPECT_EQ(calls, 0);
  host.AdvanceTicks(1);  // 19 ticks: the first second is over
  EXPECT_EQ(calls, 1);
  host.Pump();
  EXPECT_EQ(calls, 1);  // not again within the same second
  // Each empty read adds a tick, so the count goes from 19 to 201, which is 11 whole seconds; the
  // hook sees them one at a time.
  for (int i = 0; i < 182; ++i) EXPECT_EQ(host.ReadKey(), "");  // ten seconds of polling
  EXPECT_EQ(calls, 11);
  // 220 ticks reach second 12.
  host.WaitTicks(19);
  EXPECT_EQ(calls, 12);
  host.SetSecondHook(nullptr);
  host.WaitTicks(100);
  EXPECT_EQ(calls, 12);
}

TEST(ScriptedHost, SetNowMovesTheDateButNeverTheTickCounterBack) {
  ScriptedHost host;
  int calls = 0;
  host.SetSecondHook([&calls] { ++calls; });
  host.AdvanceTicks(100);
  // The 100 ticks pass five seconds in one step, which counts as a single call, so the check below
  // compares with this value.
  const int before = calls;
  host.SetNow({2027, 1, 1, 0, 0, 0});
  EXPECT_EQ(host.Ticks(), 100u);
  EXPECT_EQ(host.Now(), (DateTime{2027, 1, 1, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(host.SecondsSinceMidnight(), 0.0);
  host.AdvanceTicks(19);
  EXPECT_EQ(host.Now(), (DateTime{2027, 1, 1, 0, 0, 1}));
  // The one new call comes from the 19 ticks; setting the clock does not run the hook.
  EXPECT_EQ(calls, before + 1);
}

TEST(ScriptedHost, KeysComeInQueueOrderAndAnIdleScriptEndsTheRun) {
  ScriptedHost host;
  host.QueueText("ab");
  host.QueueKeys({keys::Enter, keys::Up});
  for (const std::string& expected : {std::string("a"), std::string("b"), keys::Enter, keys::Up})
    EXPECT_EQ(host.ReadKey(), expected);
  EXPECT_EQ(host.PendingKeys(), 0u);

  int refills = 0;
  host.OnEmptyRead([&refills](ScriptedHost& h) {
    if (++refills == 3) h.QueueKey(keys::Esc);
  });
  EXPECT_EQ(host.ReadKey(), "");
  EXPECT_EQ(host.ReadKey(), "");
  EXPECT_EQ(host.ReadKey(), keys::Esc);  // the third empty read brought a key
  // The read that got Esc is not an empty one: it adds neither to this count nor to the ticks.
  EXPECT_EQ(host.EmptyReads(), 2u);
  EXPECT_EQ(host.Ticks(), 2u);

  host.OnEmptyRead(nullptr);
  // Esc ended the earlier idle run, so the limit counts from zero and the third read below reaches
  // it.
  host.SetIdleLimit(3);
  host.ReadKey();
  host.ReadKey();
  EXPECT_FALSE(host.StopRequested());
  host.ReadKey();
  EXPECT_TRUE(host.StopRequested());
}

}  // namespace
}  // namespace catalox

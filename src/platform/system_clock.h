// The host clock: local date and time, seconds since midnight, the 18.2-per-second tick
// counter (from CLOCK_MONOTONIC, so that a clock change never stalls a pause), and the
// once-a-second hook that the real hosts run between two steps of the work.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "model/host.h"

namespace catalox {

DateTime LocalNow();
// A moment of the system clock (a file's time of last change) as local date and time.
DateTime LocalDateTime(std::time_t when);
double LocalSecondsSinceMidnight();
std::uint64_t MonotonicTicks();
// Milliseconds of a coarse monotonic clock: cheap enough to read on every call of a pump.
std::int64_t CoarseMilliseconds();
// Milliseconds of the precise monotonic clock.
std::int64_t MonotonicMilliseconds();

// Sleeps until the tick counter reaches tick; returns early when a signal arrives.
void SleepUntilTick(std::uint64_t tick);
// Sleeps for ms milliseconds; returns early when a signal arrives.
void SleepMilliseconds(int ms);

// The hook that runs once a second: RunIfDue calls it when the wall-clock second has changed
// since it last ran (or since the hook was set).
class SecondHook {
 public:
  void Set(std::function<void()> hook);
  void RunIfDue();

 private:
  std::function<void()> hook_;
  std::int64_t lastSecond_ = 0;
};

}  // namespace catalox

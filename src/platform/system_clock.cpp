/*
 * Turns the system's clocks into local time, ticks, milliseconds and sleeps. MonotonicTicks and
 * SleepUntilTick use the same monotonic clock, so a count read from one, plus a pause, is a
 * deadline for the other. SecondHook follows the wall clock instead, and its hook runs only when
 * RunIfDue is called.
 */
#include "platform/system_clock.h"

#include <cmath>
#include <ctime>

namespace catalox {
namespace {

constexpr std::int64_t kNanosPerSecond = 1000000000;

std::int64_t Nanoseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

std::int64_t WallSecond() { return static_cast<std::int64_t>(std::time(nullptr)); }

timespec TimespecOf(std::int64_t nanos) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(nanos / kNanosPerSecond);
  ts.tv_nsec = static_cast<long>(nanos % kNanosPerSecond);
  return ts;
}

}  // namespace

DateTime LocalNow() { return LocalDateTime(std::time(nullptr)); }

DateTime LocalDateTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec, static_cast<int>(local.tm_gmtoff / 60)};
}

double LocalSecondsSinceMidnight() {
  // One reading gives both the whole seconds and the fraction, so they belong to the same second:
  // 01:02:03.5 gives 3723.5.
  const std::int64_t nanos = Nanoseconds(CLOCK_REALTIME);
  const std::time_t seconds = static_cast<std::time_t>(nanos / kNanosPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double whole = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  return whole + static_cast<double>(nanos % kNanosPerSecond) / kNanosPerSecond;
}

std::uint64_t MonotonicTicks() {
  const double seconds = static_cast<double>(Nanoseconds(CLOCK_MONOTONIC)) / kNanosPerSecond;
  return static_cast<std::uint64_t>(seconds * kTicksPerSecond);
}

std::int64_t CoarseMilliseconds() { return Nanoseconds(CLOCK_MONOTONIC_COARSE) / 1000000; }

std::int64_t MonotonicMilliseconds() { return Nanoseconds(CLOCK_MONOTONIC) / 1000000; }

void SleepUntilTick(std::uint64_t tick) {
  // Rounded up, since a wake just before the tick would still read the previous one: at 18.2 a
  // second, tick 1 falls at 54945054.9 ns and becomes 54945055.
  const double at = std::ceil(static_cast<double>(tick) / kTicksPerSecond * kNanosPerSecond);
  const timespec until = TimespecOf(static_cast<std::int64_t>(at));
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
}

void SleepMilliseconds(int ms) {
  if (ms <= 0) return;
  const timespec span = TimespecOf(static_cast<std::int64_t>(ms) * 1000000);
  nanosleep(&span, nullptr);
}

void SecondHook::Set(std::function<void()> hook) {
  hook_ = std::move(hook);
  lastSecond_ = WallSecond();
}

void SecondHook::RunIfDue() {
  if (!hook_) return;
  const std::int64_t now = WallSecond();
  if (now == lastSecond_) return;
  // Stored before the call, so a hook that re-enters within the same second does not run again.
  // Several missed seconds bring one run.
  lastSecond_ = now;
  hook_();
}

}  // namespace catalox

/*
 * Runs a program under test without a terminal or real time. Time is one tick count: the date and
 * time are worked out from start_ and the ticks since baseTicks_, so a test moves the clock by
 * adding ticks. Each addition goes through AdvanceTicks, which also checks whether the second hook
 * is due, as ReadKey and Pump do. A read shows a frame, takes a queued key, or else costs one tick
 * and counts towards the idle limit that raises stop_.
 */
#include "support/scripted_host.h"

#include <chrono>

namespace catalox {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

sys_days DayOf(const DateTime& t) {
  return sys_days{std::chrono::year{t.year} / std::chrono::month{static_cast<unsigned>(t.month)} /
                  std::chrono::day{static_cast<unsigned>(t.day)}};
}

std::int64_t StartSecondsOfDay(const DateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

}  // namespace

ScriptedHost::ScriptedHost(DateTime start) : start_(start) {}

void ScriptedHost::QueueKey(const std::string& key) { keys_.push_back(key); }

void ScriptedHost::QueueKeys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) keys_.push_back(key);
}

void ScriptedHost::QueueText(std::string_view text) {
  for (char c : text) keys_.emplace_back(1, c);
}

// Whole seconds since start_: 18.2 ticks a second is 91 ticks in 5 seconds, counted exactly.
std::int64_t ScriptedHost::ElapsedSeconds() const {
  // Multiplying before dividing keeps the fraction: 18 ticks give 90 / 91 = 0 seconds, 19 give 95
  // / 91 = 1.
  return static_cast<std::int64_t>((ticks_ - baseTicks_) * 5 / 91);
}

void ScriptedHost::AdvanceTicks(std::uint64_t ticks) {
  ticks_ += ticks;
  RunHookIfDue();
}

void ScriptedHost::SetNow(DateTime when) {
  // Re-bases the clock so that Now() gives `when` at the current tick count; the tick
  // counter itself never goes back.
  start_ = when;
  baseTicks_ = ticks_;
  // Elapsed time restarts at 0 here; an older second left in place would make the next check run
  // the hook at once.
  lastHookSecond_ = 0;
}

void ScriptedHost::SetSecondHook(std::function<void()> hook) {
  hook_ = std::move(hook);
  lastHookSecond_ = ElapsedSeconds();
}

void ScriptedHost::RunHookIfDue() {
  const std::int64_t now = ElapsedSeconds();
  if (now != lastHookSecond_) {
    // Stored before the call, so a hook that pumps or reads keys does not start itself again
    // within the same second. A jump over several seconds runs it once.
    lastHookSecond_ = now;
    if (hook_) hook_();
  }
}

void ScriptedHost::ShowFrame() {
  if (frameHook_) frameHook_();
  if (onFrame_) onFrame_();
}

void ScriptedHost::Pump() {
  ++pumps_;
  RunHookIfDue();
  // Testing for 0 and 1 first also keeps the remainder from dividing by zero.
  if (pumpFrameInterval_ <= 1 || pumps_ % pumpFrameInterval_ == 0) ShowFrame();
}

std::string ScriptedHost::ReadKey() {
  RunHookIfDue();
  ShowFrame();
  // The action may queue a key, so the queue is tested again below and this same call returns it.
  if (keys_.empty() && onEmptyRead_) onEmptyRead_(*this);
  if (!keys_.empty()) {
    idleRun_ = 0;
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  ++emptyReads_;
  if (++idleRun_ >= idleLimit_) stop_ = true;
  AdvanceTicks(1);
  return {};
}

DateTime ScriptedHost::Now() {
  const std::int64_t total = StartSecondsOfDay(start_) + ElapsedSeconds();
  // From 23:59:59, 19 ticks make 86400 seconds: one day on, second 0.
  const std::int64_t dayOffset = total / 86400;
  const std::int64_t secondOfDay = total % 86400;
  const std::chrono::year_month_day ymd{DayOf(start_) + days{dayOffset}};
  DateTime now;
  now.year = static_cast<int>(ymd.year());
  now.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  now.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  now.hour = static_cast<int>(secondOfDay / 3600);
  now.minute = static_cast<int>(secondOfDay / 60 % 60);
  now.second = static_cast<int>(secondOfDay % 60);
  return now;
}

double ScriptedHost::SecondsSinceMidnight() {
  const double exact = static_cast<double>(StartSecondsOfDay(start_)) +
                       static_cast<double>(ticks_ - baseTicks_) / kTicksPerSecond;
  const double day = 86400.0;
  return exact - day * static_cast<double>(static_cast<std::int64_t>(exact / day));
}

void ScriptedHost::WaitTicks(int n) {
  ShowFrame();
  // A negative count must not reach the casts, where it would become a huge unsigned number.
  if (n <= 0) return;
  waitedTicks_ += static_cast<std::uint64_t>(n);
  AdvanceTicks(static_cast<std::uint64_t>(n));
}

}  // namespace catalox

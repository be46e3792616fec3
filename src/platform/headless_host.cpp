#include "platform/headless_host.h"

#include "platform/stop_signals.h"
#include "platform/sysop_log.h"

namespace catalox {
namespace {

// An empty read sleeps this long, so that a loop polling for a key never spins.
constexpr int kEmptyReadSleepMs = 10;

}  // namespace

std::string HeadlessHost::ReadKey() {
  hook_.RunIfDue();
  const std::int64_t now = MonotonicMilliseconds();
  if (waitingSinceMs_ < 0) waitingSinceMs_ = now;
  if (now - waitingSinceMs_ >= keyWaitLimitMs_) gaveUp_ = true;
  SleepMilliseconds(kEmptyReadSleepMs);
  return {};
}

void HeadlessHost::Pump() {
  waitingSinceMs_ = -1;
  hook_.RunIfDue();
}

void HeadlessHost::WaitTicks(int n) {
  waitingSinceMs_ = -1;
  if (n <= 0) return;
  const std::uint64_t target = MonotonicTicks() + static_cast<std::uint64_t>(n);
  for (std::uint64_t now = MonotonicTicks(); now < target && !StopRequested();
       now = MonotonicTicks()) {
    hook_.RunIfDue();
    SleepUntilTick(now + 1);
  }
}

bool HeadlessHost::StopRequested() { return gaveUp_ || signals::StopSignal() != 0; }

void HeadlessHost::Log(std::string_view message) { WriteSysopLog(message); }

}  // namespace catalox

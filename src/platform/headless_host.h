// The host of batch mode without a terminal (a cron job, output to a file or a pipe).
//
// Nothing is shown while the program runs and there is no keyboard: HasKeyboard() is false
// and ReadKey() always finds nothing. At the end the caller prints the screen as plain text
// (RenderScreenText). The clock is the real one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/host.h"
#include "platform/system_clock.h"

namespace catalox {

class HeadlessHost : public Host {
 public:
  // keyWaitLimitMs: how long reads for a key may go on with nothing else between them before
  // the run is ended (a prompt that no keyboard can answer).
  explicit HeadlessHost(std::int64_t keyWaitLimitMs = 2000) : keyWaitLimitMs_(keyWaitLimitMs) {}

  // Nothing is shown while running; the caller prints the screen at the end.
  void AttachScreen(const TextScreen&) override {}
  std::string ReadKey() override;
  void Pump() override;
  void Flush() override {}
  void SetSecondHook(std::function<void()> hook) override { hook_.Set(std::move(hook)); }
  // Nothing is shown before the end, and whoever sets a frame hook brings the screen up to
  // date before then.
  void SetFrameHook(std::function<void()>) override {}
  LockState KeyboardLocks() override { return {}; }
  bool ColourDisplay() override { return true; }
  // No terminal, no speaker: a bell would only corrupt the text on standard output.
  void PlayTune(std::string_view) override {}
  DateTime Now() override { return LocalNow(); }
  double SecondsSinceMidnight() override { return LocalSecondsSinceMidnight(); }
  std::uint64_t Ticks() override { return MonotonicTicks(); }
  void WaitTicks(int n) override;
  bool HasKeyboard() override { return false; }
  bool StopRequested() override;
  // Nothing is shown, so the line goes to standard error at once.
  void Log(std::string_view message) override;

  // True when the run was ended because something kept waiting for a key that no keyboard
  // can give.
  bool GaveUpWaitingForKey() const { return gaveUp_; }

 private:
  std::int64_t keyWaitLimitMs_;
  SecondHook hook_;
  std::int64_t waitingSinceMs_ = -1;  // start of an unbroken run of empty reads
  bool gaveUp_ = false;
};

}  // namespace catalox

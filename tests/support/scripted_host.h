// A host for tests: keys are queued by the test, time is a virtual clock that the test (and
// WaitTicks) advances, and the screen is read back from the model itself.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/host.h"

namespace catalox {

class ScriptedHost : public Host {
 public:
  // Starts at the given local date and time, with the tick counter at 0.
  explicit ScriptedHost(DateTime start = {2026, 12, 22, 10, 0, 0});

  // The script.
  void QueueKey(const std::string& key);           // one key in ReadKey's form
  void QueueKeys(const std::vector<std::string>& keys);
  void QueueText(std::string_view text);            // each character as an ordinary key
  std::size_t PendingKeys() const { return keys_.size(); }
  void SetLocks(LockState locks) { locks_ = locks; }
  void SetColourDisplay(bool on) { colourDisplay_ = on; }
  void SetHasKeyboard(bool on) { hasKeyboard_ = on; }
  void RequestStop() { stop_ = true; }
  // Runs before each ReadKey that finds the queue empty, so a test can change the world
  // (locks, time, more keys) in the middle of a polling loop.
  void OnEmptyRead(std::function<void(ScriptedHost&)> action) { onEmptyRead_ = std::move(action); }

  // Virtual time: every empty ReadKey advances the clock by one tick, and WaitTicks by the
  // ticks waited, so clocks and pauses move without real waiting.
  void AdvanceTicks(std::uint64_t ticks);
  void SetNow(DateTime when);

  // What the program did.
  const std::vector<std::string>& Tunes() const { return tunes_; }
  std::uint64_t EmptyReads() const { return emptyReads_; }
  std::uint64_t WaitedTicks() const { return waitedTicks_; }
  // The messages given to the sysop's log, in order, without the "catalox: " in front.
  const std::vector<std::string>& Logged() const { return logged_; }

  // After this many empty reads in a row the host asks the program to stop, so that a
  // script that runs out of keys ends the run instead of hanging the test.
  void SetIdleLimit(std::uint64_t reads) { idleLimit_ = reads; }

  // Showing the screen: every ReadKey, WaitTicks and Flush shows it, and so does every Pump
  // unless ShowEveryNthPump asks for only every n-th one, as a terminal shows only some of
  // the frames of a long piece of work. Each showing first runs the frame hook, then
  // OnFrame's look. Pumps() counts the Pump calls so far.
  void ShowEveryNthPump(std::uint64_t n) { pumpFrameInterval_ = n; }
  void OnFrame(std::function<void()> look) { onFrame_ = std::move(look); }
  std::uint64_t Pumps() const { return pumps_; }

  void AttachScreen(const TextScreen& screen) override { screen_ = &screen; }
  std::string ReadKey() override;
  void Pump() override;
  void Flush() override { ShowFrame(); }
  void SetSecondHook(std::function<void()> hook) override;
  void SetFrameHook(std::function<void()> hook) override { frameHook_ = std::move(hook); }
  LockState KeyboardLocks() override { return locks_; }
  bool ColourDisplay() override { return colourDisplay_; }
  void PlayTune(std::string_view notes) override { tunes_.emplace_back(notes); }
  DateTime Now() override;
  double SecondsSinceMidnight() override;
  std::uint64_t Ticks() override { return ticks_; }
  void WaitTicks(int n) override;
  bool HasKeyboard() override { return hasKeyboard_; }
  bool StopRequested() override { return stop_; }
  void Log(std::string_view message) override { logged_.emplace_back(message); }

 private:
  void RunHookIfDue();
  void ShowFrame();
  std::int64_t ElapsedSeconds() const;

  std::deque<std::string> keys_;
  DateTime start_;
  std::uint64_t ticks_ = 0;
  std::uint64_t baseTicks_ = 0;  // the tick count at which the clock showed start_
  std::int64_t lastHookSecond_ = 0;
  std::function<void()> hook_;
  std::function<void()> frameHook_;
  std::function<void()> onFrame_;
  std::uint64_t pumps_ = 0;
  std::uint64_t pumpFrameInterval_ = 1;
  std::function<void(ScriptedHost&)> onEmptyRead_;
  LockState locks_{};
  bool colourDisplay_ = true;
  bool hasKeyboard_ = true;
  bool stop_ = false;
  std::vector<std::string> tunes_;
  std::vector<std::string> logged_;
  std::uint64_t emptyReads_ = 0;
  std::uint64_t idleRun_ = 0;
  std::uint64_t idleLimit_ = 100000;
  std::uint64_t waitedTicks_ = 0;
  const TextScreen* screen_ = nullptr;
};

}  // namespace catalox

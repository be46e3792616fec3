// The host services behind the screen model: showing it, the keyboard, the clock, sound, and
// the sysop's log.
//
// Two hosts implement this interface: the terminal host (ncursesw) that the program runs
// on, and the scripted host that tests drive. Nothing above this interface knows which
// one it talks to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/dates.h"
#include "model/text_screen.h"

namespace catalox {

struct LockState {
  bool capsLock = false;
  bool numLock = false;
  bool operator==(const LockState&) const = default;
};

inline constexpr double kTicksPerSecond = 18.2;

class Host {
 public:
  virtual ~Host() = default;

  // The screen this host shows. The host keeps the reference; the caller keeps the screen
  // alive for as long as the host may show it.
  virtual void AttachScreen(const TextScreen& screen) = 0;

  // Non-blocking: "" when no key is waiting, one character for an ordinary key, or
  // character 0 followed by the PC scan code for an extended key. Before it looks for a
  // key it shows the latest screen and runs the once-a-second hook when a second has
  // passed. It may sleep a few milliseconds when nothing is pending, so polling loops
  // never spin.
  virtual std::string ReadKey() = 0;

  // Called between two steps of a long piece of work: runs the once-a-second hook when a
  // second has passed and shows the screen now and then (never more than about 30 times
  // a second). Cheap enough to call once per line of a large file.
  virtual void Pump() = 0;

  // Shows the latest screen at once (the last state before the program ends, for one).
  virtual void Flush() = 0;

  // The hook that runs once a second between steps (the top-bar clock); empty to stop it.
  virtual void SetSecondHook(std::function<void()> hook) = 0;

  // The hook that runs right before every showing of the screen, so that work which only
  // changes what is shown can be put off until it is shown; empty to stop it. Whoever sets
  // it also brings the screen up to date before it clears it.
  virtual void SetFrameHook(std::function<void()> hook) = 0;

  virtual LockState KeyboardLocks() = 0;

  // True when the display shows colours; false for a monochrome one.
  virtual bool ColourDisplay() = 0;

  // Plays a music string such as "L16O3EC"; a host without a speaker rings the bell.
  virtual void PlayTune(std::string_view notes) = 0;

  // Local date and time of day.
  virtual DateTime Now() = 0;
  // Seconds since local midnight, with fractions.
  virtual double SecondsSinceMidnight() = 0;
  // A tick counter of 18.2 ticks a second from a monotonic clock.
  virtual std::uint64_t Ticks() = 0;
  // Waits n ticks (the first may be short); n <= 0 returns at once. The clock hook keeps
  // running while it waits.
  virtual void WaitTicks(int n) = 0;

  // True when an operator at a keyboard can answer prompts. Without one (a cron job),
  // nothing waits for a key.
  virtual bool HasKeyboard() = 0;

  // True once the program has been asked to end (Ctrl-C, SIGTERM, SIGHUP). Every loop
  // that waits or works for long tests it and unwinds: files under way are abandoned,
  // the previous listings stay.
  virtual bool StopRequested() = 0;

  // Adds a line to the sysop's log, standard error: "catalox: " and the message. Every
  // warning and error of a run goes there besides what the screen shows. A host that shows
  // the screen on the terminal keeps the lines until it has given the terminal back.
  virtual void Log(std::string_view message) = 0;
};

}  // namespace catalox

// A script for a whole interactive run on the ScriptedHost. The run pauses each time it waits
// for a key and none is left; at every pause the run is let wait for the pause's idle ticks
// (so that a polling menu has gone round at least once), then the screen is kept and the
// pause's keys are given.
#pragma once

#include <string>
#include <vector>

#include "support/scripted_host.h"
#include "model/text_screen.h"

namespace catalox::testing {

struct Pause {
  std::vector<std::string> keys;
  int idleTicks = 1;  // clock ticks the run waits with no key before the keys come
};

class PauseScript {
 public:
  // Installs itself on the host; it must live until the run has ended.
  PauseScript(ScriptedHost& host, const TextScreen& screen, std::vector<Pause> pauses)
      : screen_(screen), pauses_(std::move(pauses)) {
    host.SetIdleLimit(2000);  // a run that waits past the script stops instead of hanging
    host.OnEmptyRead([this](ScriptedHost& h) { AtEmptyRead(h); });
  }
  PauseScript(const PauseScript&) = delete;
  PauseScript& operator=(const PauseScript&) = delete;

  // The screen at each pause reached, in order.
  const std::vector<TextScreen>& Screens() const { return screens_; }
  // True when every pause was reached.
  bool Finished() const { return next_ == pauses_.size(); }

 private:
  void AtEmptyRead(ScriptedHost& host) {
    if (next_ >= pauses_.size()) return;
    if (waited_ < pauses_[next_].idleTicks) {
      ++waited_;
      return;
    }
    screens_.push_back(screen_);
    host.QueueKeys(pauses_[next_].keys);
    ++next_;
    waited_ = 0;
  }

  const TextScreen& screen_;
  std::vector<Pause> pauses_;
  std::vector<TextScreen> screens_;
  std::size_t next_ = 0;
  int waited_ = 0;
};

}  // namespace catalox::testing

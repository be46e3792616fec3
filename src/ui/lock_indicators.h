// The Caps Lock and Num Lock indicators at the right end of the status row.
#pragma once

#include "model/host.h"
#include "model/text_screen.h"

namespace catalox {

// Remembers the lock states last shown, both off at program start; one lives for the run.
class LockIndicators {
 public:
  // Writes " CAP " at row 25, column 72 and " NUM " at column 76 (five blanks when the lock
  // is off), each only when its lock has changed since it was last shown. The cursor stays
  // put.
  void Update(TextScreen& screen, Host& host);

 private:
  bool capsShown_ = false;
  bool numShown_ = false;
};

}  // namespace catalox

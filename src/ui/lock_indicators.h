// CAPNUM: the Caps Lock and Num Lock indicators at the right end of the status row.
#pragma once

#include "model/host.h"
#include "model/text_screen.h"

namespace catalox {

// The lock states last shown, both off at program start. The caller owns one for the run.
struct CapNumState {
  bool capsShown = false;
  bool numShown = false;
};

// Writes " CAP " at row 25, column 72 and " NUM " at column 76 (five blanks when the lock is
// off), each only when its lock has changed since it was last shown. The cursor stays put.
void CAPNUM(CapNumState& state, TextScreen& screen, Host& host);

}  // namespace catalox

// TEXTIN: a one-line input field at the cursor. The operator types (overwriting, or
// inserting after Ins), moves with the arrows, Home, End and the word jumps, deletes, clears
// the field (Alt-C) or brings back the text it started with (Alt-R), and leaves it by
// accepting, backing out towards a previous field, or cancelling.
#pragma once

#include <string>

#include "model/host.h"
#include "model/text_screen.h"
#include "ui/lock_indicators.h"

namespace catalox {

// Exit codes: how the operator left the field.
inline constexpr int kFieldAccepted = 0;
inline constexpr int kFieldBackedOut = 1;
inline constexpr int kFieldCancelled = 2;

// Edits text in a field of maxLen columns starting at the cursor, written in colour. On
// return text is the edited text blank-padded to maxLen (also when cancelled). digitsOnly
// refuses every key but "0" to "9" with a two-note sound; upperCase stores "a" to "z" as
// capitals. The lock indicators are kept up to date through capNum while the field waits.
// A text longer than maxLen is returned at once, unchanged and accepted, without showing the
// field. A field that does not fit its row with one column to spare (or maxLen < 1) is not
// shown either and ends as cancelled. A stop request from the host cancels the field.
void TEXTIN(CapNumState& capNum, TextScreen& screen, Host& host, std::string& text, int maxLen,
            bool digitsOnly, bool upperCase, int& exitCode, int colour);

}  // namespace catalox

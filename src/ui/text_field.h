// A one-line input field at the cursor. The operator types (overwriting, or inserting after
// Ins), moves with the arrows, Home, End and the word jumps, deletes, clears the field
// (Alt-C) or brings back the text it started with (Alt-R), and leaves it by accepting,
// backing out towards a previous field, or cancelling.
#pragma once

#include <string>
#include <string_view>

#include "model/host.h"
#include "model/text_screen.h"
#include "ui/lock_indicators.h"

namespace catalox {

// How the operator left the field.
enum class FieldExit { Accepted, BackedOut, Cancelled };

struct FieldResult {
  std::string text;  // the edited text blank-padded to the field's width (also when cancelled)
  FieldExit exit = FieldExit::Accepted;
};

struct FieldOptions {
  int width = 0;            // columns of the field
  int colour = 0;           // attribute the text is written in
  bool digitsOnly = false;  // every key but "0" to "9" is refused with a two-note sound
  bool upperCase = false;   // "a" to "z" are stored as capitals
};

class TextField {
 public:
  TextField(TextScreen& screen, Host& host, LockIndicators& locks, const FieldOptions& options)
      : screen_(screen), host_(host), locks_(locks), options_(options) {}

  // Edits text in the field starting at the cursor; the lock indicators are kept up to date
  // while the field waits for keys. A text wider than the field comes back at once, unchanged
  // and accepted, without showing the field. A field that does not fit its row with one
  // column to spare (or a width below 1) is not shown either and ends as cancelled, the text
  // unchanged. A stop request from the host cancels the field.
  FieldResult Edit(std::string_view text);

 private:
  TextScreen& screen_;
  Host& host_;
  LockIndicators& locks_;
  FieldOptions options_;
};

}  // namespace catalox

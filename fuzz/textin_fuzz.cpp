// The text field driven by arbitrary keys on the scripted host: arbitrary starting texts,
// field widths, places, options and lock states.
//
// Checked: a field that cannot be shown, or a text too long for it, leaves text and screen
// alone and says why it ended; otherwise the text comes back exactly as wide
// as the field, the field's cells show it, and nothing outside the field (but the lock
// indicators) is written.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "support/scripted_host.h"
#include "model/text_screen.h"
#include "ui/lock_indicators.h"
#include "ui/text_field.h"

namespace catalox::fuzz {
namespace {

void FillScreen(TextScreen& screen) {
  for (int i = 0; i < kScreenCells; ++i)
    screen.cells[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i % 249 + 3),
                                                 static_cast<std::uint8_t>(i % 3 + 1)};
}

bool InField(int row, int column, int fieldRow, int fieldColumn, int maxLen) {
  return row == fieldRow && column >= fieldColumn && column < fieldColumn + maxLen;
}

bool LockIndicator(int row, int column) { return row == kScreenRows && column >= 72; }

}  // namespace
}  // namespace catalox::fuzz

// Input: flags, field width, row, column, colour, a length byte and the starting text, then
// the keys.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace catalox;
  using namespace catalox::fuzz;
  InputBytes input(data, size);
  const std::uint8_t flags = input.Byte();
  const int maxLen = input.Between(-1, 82);
  const int row = input.Between(1, 25);
  const int column = input.Between(1, 80);
  const int colour = input.Byte();
  const std::string original(input.Take(input.Between(0, 90)));
  const std::vector<std::string> keys = KeysFromBytes(input.Rest());

  ScriptedHost host;
  host.SetIdleLimit(1);  // out of keys: the host asks to stop, which cancels the field
  host.SetColourDisplay((flags & 4) == 0);
  host.SetLocks({(flags & 8) != 0, (flags & 16) != 0});
  host.QueueKeys(keys);
  TextScreen screen;
  FillScreen(screen);
  MoveCursor(screen, row, column);
  const TextScreen before = screen;
  LockIndicators locks;
  TextField field(screen, host, locks,
                  {.width = maxLen, .colour = colour, .digitsOnly = (flags & 1) != 0,
                   .upperCase = (flags & 2) != 0});
  const FieldResult result = field.Edit(original);
  const std::string& text = result.text;
  const bool fits = maxLen >= 1 && column + maxLen <= kScreenColumns;
  if (!fits || original.size() > static_cast<std::size_t>(maxLen)) {
    Check(text == original, "a field not shown leaves the text alone");
    Check(screen.cells == before.cells, "a field not shown writes nothing");
    Check(result.exit == (fits ? FieldExit::Accepted : FieldExit::Cancelled),
          "a field not shown says why");
    return 0;
  }
  Check(text.size() == static_cast<std::size_t>(maxLen), "the text is exactly as wide as the field");
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      if (LockIndicator(r, c)) continue;  // a field on row 25 may lie under them
      if (InField(r, c, row, column, maxLen)) {
        Check(screen.At(r, c).ch == static_cast<std::uint8_t>(text[static_cast<std::size_t>(c - column)]),
              "the field shows the text it returns");
      } else {
        Check(screen.At(r, c) == before.At(r, c), "nothing outside the field is written");
      }
    }
  }
  return 0;
}

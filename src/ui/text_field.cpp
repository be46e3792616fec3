#include "ui/text_field.h"

#include <optional>
#include <string_view>

#include "model/keys.h"

namespace catalox {
namespace {

constexpr std::string_view kRefusalTune = "L16O3EC";

// What a key did: nothing when the field goes on, else how the field was left.
using KeyEffect = std::optional<FieldExit>;
constexpr std::nullopt_t kStillEditing = std::nullopt;

// One edit in progress. work always holds maxLen characters: the text, then blank fill.
struct Field {
  TextScreen& screen;
  Host& host;
  int row;
  int column;  // screen column of the field's first character
  int maxLen;
  int colour;
  bool digitsOnly;
  bool upperCase;
  bool monochrome = false;
  std::string work{};
  int len = 0;  // characters of work that count as text
  int pos = 1;  // cursor position in the field, 1 .. maxLen + 1
  bool insertMode = false;
};

char CharAt(const Field& f, int p) { return f.work[static_cast<std::size_t>(p - 1)]; }

void PlaceCursor(Field& f) { MoveCursor(f.screen, f.row, f.column + f.pos - 1); }

// Writes text into the field from position p on.
void ShowFrom(Field& f, int p, std::string_view text) {
  PrintAt(f.screen, text, f.row, f.column + p - 1, f.colour);
}

// The last scan line of a character cell: a monochrome display has more lines to the cell.
constexpr int kColourCellLastLine = 7;
constexpr int kMonochromeCellLastLine = 13;

// Insert mode shows a block cursor, overwrite mode an underline.
void SetInsertMode(Field& f, bool on) {
  f.insertMode = on;
  const int end = f.monochrome ? kMonochromeCellLastLine : kColourCellLastLine;
  SetCursorShape(f.screen, on ? 0 : end - 1, end);
}

// (Re)starts the edit on text: the field shows it blank-padded, the cursor at its start.
void Begin(Field& f, const std::string& text) {
  f.work = text;
  f.len = static_cast<int>(text.size());
  f.work.resize(static_cast<std::size_t>(f.maxLen), ' ');
  f.pos = 1;
  PlaceCursor(f);
  ShowFrom(f, 1, f.work);
  ShowCursor(f.screen, true);
  SetInsertMode(f, false);
}

// Removes the character at the cursor; the rest of the field moves one place left.
void DeleteAtCursor(Field& f) {
  if (f.pos > f.len) return;
  f.work.erase(static_cast<std::size_t>(f.pos - 1), 1);
  f.work.push_back(' ');
  ShowFrom(f, f.pos, std::string_view(f.work).substr(static_cast<std::size_t>(f.pos - 1)));
  --f.len;
}

void MoveTo(Field& f, int p) {
  f.pos = p;
  PlaceCursor(f);
}

// To the first character of the word left of the cursor (or of the word it stands in).
void WordLeft(Field& f) {
  int p = f.pos;
  while (p > 1 && CharAt(f, p - 1) == ' ') --p;
  while (p > 1 && CharAt(f, p - 1) != ' ') --p;
  MoveTo(f, p);
}

// To the first character of the next word; on the last word nothing moves.
void WordRight(Field& f) {
  int p = f.pos;
  while (p <= f.len && CharAt(f, p) != ' ') ++p;
  while (p <= f.len && CharAt(f, p) == ' ') ++p;
  if (p <= f.len) MoveTo(f, p);
}

// Blanks the text from the cursor to its end.
void ClearToEnd(Field& f) {
  if (f.pos > f.len) return;
  const auto count = static_cast<std::size_t>(f.len - f.pos + 1);
  f.work.replace(static_cast<std::size_t>(f.pos - 1), count, count, ' ');
  ShowFrom(f, f.pos, std::string(count, ' '));
  f.len = f.pos - 1;
}

void ToggleInsert(Field& f) {
  if (f.insertMode) {
    SetInsertMode(f, false);
  } else if (f.pos <= f.len && f.len < f.maxLen) {
    SetInsertMode(f, true);
  }
}

KeyEffect TypeCharacter(Field& f, char ch) {
  if (f.upperCase && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  if (f.digitsOnly && (ch < '0' || ch > '9')) {
    f.host.PlayTune(kRefusalTune);
    return kStillEditing;
  }
  const int at = f.pos;
  ShowFrom(f, at, std::string_view(&ch, 1));
  MoveTo(f, at + 1);
  if (f.insertMode) {
    // Room is certain: insert mode is only on while the text is shorter than the field.
    ++f.len;
    f.work.insert(static_cast<std::size_t>(at - 1), 1, ch);
    f.work.pop_back();
    ShowFrom(f, f.pos,
             std::string_view(f.work).substr(static_cast<std::size_t>(f.pos - 1),
                                             static_cast<std::size_t>(f.len - f.pos + 1)));
    return f.len == f.maxLen ? KeyEffect(FieldExit::Accepted) : kStillEditing;
  }
  f.work[static_cast<std::size_t>(at - 1)] = ch;
  if (at > f.len) f.len = at;
  return (f.len == f.maxLen && f.pos > f.len) ? KeyEffect(FieldExit::Accepted) : kStillEditing;
}

KeyEffect ControlKey(Field& f, char ch) {
  switch (ch) {
    case '\r':
    case '\t': return FieldExit::Accepted;
    case '\x1b': return FieldExit::Cancelled;
    case '\b':
      if (f.pos > 1) {
        MoveTo(f, f.pos - 1);
        DeleteAtCursor(f);
      }
      return kStillEditing;
    default: return kStillEditing;
  }
}

KeyEffect ExtendedKey(Field& f, unsigned char scanCode, const std::string& original) {
  switch (scanCode) {
    case keys::scan::ShiftTab:
    case keys::scan::Up: return FieldExit::BackedOut;
    case keys::scan::Left:
      if (f.pos == 1) return FieldExit::BackedOut;
      MoveTo(f, f.pos - 1);
      break;
    case keys::scan::Right: MoveTo(f, f.pos + 1); break;
    case keys::scan::Home: MoveTo(f, 1); break;
    case keys::scan::End: MoveTo(f, f.len + 1); break;
    case keys::scan::Down: return FieldExit::Accepted;
    case keys::scan::Ins: ToggleInsert(f); break;
    case keys::scan::Del: DeleteAtCursor(f); break;
    case keys::scan::CtrlLeft: WordLeft(f); break;
    case keys::scan::CtrlRight: WordRight(f); break;
    case keys::scan::CtrlEnd: ClearToEnd(f); break;
    case keys::scan::AltC: Begin(f, ""); break;
    case keys::scan::AltR:
      f.monochrome = !f.host.ColourDisplay();
      Begin(f, original);
      break;
    default: break;
  }
  return kStillEditing;
}

KeyEffect HandleKey(Field& f, const std::string& key, const std::string& original) {
  if (keys::IsExtended(key)) return ExtendedKey(f, keys::ScanCode(key), original);
  if (key.size() != 1) return kStillEditing;
  if (static_cast<unsigned char>(key[0]) >= 32) return TypeCharacter(f, key[0]);
  return ControlKey(f, key[0]);
}

// Waits for and handles keys until the field is left; returns how it was left.
FieldExit EditLoop(Field& f, LockIndicators& locks, const std::string& original) {
  for (;;) {
    locks.Update(f.screen, f.host);
    if (f.insertMode && f.pos > f.len) SetInsertMode(f, false);
    // Typing into, or moving right from, the last position accepts the field.
    if (f.pos > f.maxLen) return FieldExit::Accepted;
    const std::string key = f.host.ReadKey();
    if (key.empty()) {
      if (f.host.StopRequested()) return FieldExit::Cancelled;
      continue;
    }
    const KeyEffect effect = HandleKey(f, key, original);
    if (effect) return *effect;
  }
}

}  // namespace

FieldResult TextField::Edit(std::string_view text) {
  Field f{.screen = screen_,
          .host = host_,
          .row = CursorRow(screen_),
          .column = CursorColumn(screen_),
          .maxLen = options_.width,
          .colour = options_.colour,
          .digitsOnly = options_.digitsOnly,
          .upperCase = options_.upperCase};
  if (f.maxLen < 1 || f.column + f.maxLen > kScreenColumns)
    return {std::string(text), FieldExit::Cancelled};
  if (text.size() > static_cast<std::size_t>(f.maxLen)) return {std::string(text), FieldExit::Accepted};
  const std::string original(text);
  f.monochrome = !host_.ColourDisplay();
  Begin(f, original);
  const FieldExit exit = EditLoop(f, locks_, original);
  SetInsertMode(f, false);
  ShowCursor(screen_, false);
  return {std::move(f.work), exit};
}

}  // namespace catalox

#include "ui/text_field.h"

#include <string_view>

#include "model/keys.h"

namespace catalox {
namespace {

constexpr int kStillEditing = -1;
constexpr std::string_view kRefusalTune = "L16O3EC";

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

// Insert mode shows a block cursor, overwrite mode an underline; a monochrome display has
// more scan lines to the cell.
void SetInsertMode(Field& f, bool on) {
  f.insertMode = on;
  const int end = f.monochrome ? 13 : 7;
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

int TypeCharacter(Field& f, char ch) {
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
    return f.len == f.maxLen ? kFieldAccepted : kStillEditing;
  }
  f.work[static_cast<std::size_t>(at - 1)] = ch;
  if (at > f.len) f.len = at;
  return (f.len == f.maxLen && f.pos > f.len) ? kFieldAccepted : kStillEditing;
}

int ControlKey(Field& f, char ch) {
  switch (ch) {
    case '\r':
    case '\t': return kFieldAccepted;
    case '\x1b': return kFieldCancelled;
    case '\b':
      if (f.pos > 1) {
        MoveTo(f, f.pos - 1);
        DeleteAtCursor(f);
      }
      return kStillEditing;
    default: return kStillEditing;
  }
}

int ExtendedKey(Field& f, unsigned char scanCode, const std::string& original) {
  switch (scanCode) {
    case 15:
    case 72: return kFieldBackedOut;
    case 75:
      if (f.pos == 1) return kFieldBackedOut;
      MoveTo(f, f.pos - 1);
      break;
    case 77: MoveTo(f, f.pos + 1); break;
    case 71: MoveTo(f, 1); break;
    case 79: MoveTo(f, f.len + 1); break;
    case 80: return kFieldAccepted;
    case 82: ToggleInsert(f); break;
    case 83: DeleteAtCursor(f); break;
    case 115: WordLeft(f); break;
    case 116: WordRight(f); break;
    case 117: ClearToEnd(f); break;
    case 46: Begin(f, ""); break;
    case 19:
      f.monochrome = MonochromeDisplay(f.host);
      Begin(f, original);
      break;
    default: break;
  }
  return kStillEditing;
}

int HandleKey(Field& f, const std::string& key, const std::string& original) {
  if (keys::IsExtended(key)) return ExtendedKey(f, static_cast<unsigned char>(key[1]), original);
  if (key.size() != 1) return kStillEditing;
  if (static_cast<unsigned char>(key[0]) >= 32) return TypeCharacter(f, key[0]);
  return ControlKey(f, key[0]);
}

// Waits for and handles keys until the field is left; returns the exit code.
int EditLoop(Field& f, CapNumState& capNum, const std::string& original) {
  for (;;) {
    CAPNUM(capNum, f.screen, f.host);
    if (f.insertMode && f.pos > f.len) SetInsertMode(f, false);
    // Typing into, or moving right from, the last position accepts the field.
    if (f.pos > f.maxLen) return kFieldAccepted;
    const std::string key = f.host.ReadKey();
    if (key.empty()) {
      if (f.host.StopRequested()) return kFieldCancelled;
      continue;
    }
    const int outcome = HandleKey(f, key, original);
    if (outcome != kStillEditing) return outcome;
  }
}

}  // namespace

void TEXTIN(CapNumState& capNum, TextScreen& screen, Host& host, std::string& text, int maxLen,
            bool digitsOnly, bool upperCase, int& exitCode, int colour) {
  Field f{.screen = screen,
          .host = host,
          .row = CursorRow(screen),
          .column = CursorColumn(screen),
          .maxLen = maxLen,
          .colour = colour,
          .digitsOnly = digitsOnly,
          .upperCase = upperCase};
  if (maxLen < 1 || f.column + maxLen > kScreenColumns) {
    exitCode = kFieldCancelled;
    return;
  }
  exitCode = kFieldAccepted;
  if (text.size() > static_cast<std::size_t>(maxLen)) return;
  const std::string original = text;
  f.monochrome = MonochromeDisplay(host);
  Begin(f, original);
  exitCode = EditLoop(f, capNum, original);
  SetInsertMode(f, false);
  text = f.work;
  ShowCursor(screen, false);
}

}  // namespace catalox

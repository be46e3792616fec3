#include "platform/terminal_host.h"

#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "model/music_string.h"
#include "platform/stop_signals.h"
#include "platform/sysop_log.h"

// Last: curses.h and term.h define macros (move, lines, columns ...) that other headers use.
#include <curses.h>
#include <term.h>

namespace catalox {
namespace {

// A frame at most every 33 ms (about 30 a second) while the program works.
constexpr std::int64_t kFrameMs = 33;
// A pass calls Pump for every line, thousands of times between two frames: the clock is
// read only on every this many calls.
constexpr int kPumpsPerClockRead = 16;
// An empty read waits this long for input, so that a loop polling for a key never spins.
constexpr int kIdleWaitMs = 20;
// How long an Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr int kEscapeDelayMs = 25;
// DECSCUSR styles: the PC cursor blinks, as a block or as an underline.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;
// xterm: save "Meta sends Esc" (mode 1036) and set it, so that Alt-letter arrives as Esc and
// the letter; restore it at the end. Terminals that do not know the mode ignore both.
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr const char* kMetaSendsEscapeRestore = "\x1b[?1036r";
constexpr const char* kSizeMessage = "Please enlarge the terminal to 80 x 25";
// The PC timer's input clock, the base of the console tone generator's period.
constexpr double kTimerHz = 1193180.0;

bool LocaleIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// A string capability of the terminal, or null when it has none.
const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

bool IsBlank(const Cell& cell) {
  return (cell.ch == ' ' || cell.ch == 0) && (cell.attr & 0x70) == 0;
}

// The number of rows, from the top, that hold anything visible.
int RowsInUse(const TextScreen& screen) {
  for (int row = kScreenRows; row >= 1; --row)
    for (int column = 1; column <= kScreenColumns; ++column)
      if (!IsBlank(screen.At(row, column))) return row;
  return 0;
}

// Sends a control string at once. ncurses sends its own output in each doupdate, so this
// stays in order with it.
void Send(const char* text) {
  if (!text) return;
  std::fputs(text, stdout);
  std::fflush(stdout);
}

}  // namespace

bool StandardStreamsAreTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

Expected<std::unique_ptr<TerminalHost>, std::string> TerminalHost::Open(TerminalMode mode) {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return std::string("the terminal type (TERM) is not known here");
  const bool addressable = cursor_address != nullptr;
  del_curterm(cur_term);
  if (!addressable) return std::string("this terminal cannot place the cursor");
  // Before ncurses starts, so that it leaves Ctrl-Z and window size changes to this host.
  signals::InstallTerminalHandlers();
  ::screen* terminal = newterm(nullptr, stdout, stdin);
  if (!terminal) return std::string("the terminal could not be set up");
  return std::unique_ptr<TerminalHost>(new TerminalHost(mode, terminal));
}

TerminalHost::TerminalHost(TerminalMode mode, ::screen* terminal)
    : mode_(mode), terminal_(terminal), utf8_(LocaleIsUtf8()), decoder_(utf8_) {
  set_term(terminal_);
  cbreak();  // Ctrl-C, Ctrl-Z and Ctrl-\ stay signals
  noecho();
  nonl();
  meta(stdscr, TRUE);
  keypad(stdscr, FALSE);  // the bytes are decoded here, see KeyDecoder
  intrflush(stdscr, FALSE);
  typeahead(-1);  // never cut a frame short because a key is waiting
  int keyboardType = 0;
  console_ = ioctl(STDIN_FILENO, KDGKBTYPE, &keyboardType) == 0;
  SetUpColours();
  SetUpGlyphs();
  SetUpKeys();
  setCursorStyle_ = Capability("Ss");
  resetCursorStyle_ = Capability("Se");
  pasteOn_ = Capability("BE");
  pasteOff_ = Capability("BD");
  leaveAlternate_ = Capability("rmcup");
  LeaveAlternateScreen();
  TakeOverModes();
  ApplyTerminalSize();
}

TerminalHost::~TerminalHost() {
  if (mode_ == TerminalMode::InPlace) {
    FinishInPlace();
  } else {
    GiveBack();
  }
  delscreen(terminal_);
  std::fwrite(heldLog_.data(), 1, heldLog_.size(), stderr);
  std::fflush(stderr);
}

void TerminalHost::SetUpColours() {
  if (!has_colors() || start_color() != OK) return;
  depth_ = ChooseColourDepth(true, COLORS, COLOR_PAIRS);
  if (depth_ == ColourDepth::None) return;
  // Pair 0 is the PC's grey on black, whatever the terminal's own default colours are.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int pair = 1; pair < PairCount(depth_); ++pair) {
    const ColourPair colours = PairColours(pair, depth_);
    init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
              static_cast<short>(colours.background));
  }
}

void TerminalHost::SetUpGlyphs() {
  for (int code = 0; code < 256; ++code) {
    Glyph glyph = GlyphFor(static_cast<std::uint8_t>(code), utf8_);
    // A glyph the locale does not know as one column wide would shift the rest of the row.
    if (glyph.kind == GlyphKind::Unicode && wcwidth(static_cast<wchar_t>(glyph.ch)) != 1) {
      const char standIn = AsciiStandIn(static_cast<std::uint8_t>(code));
      glyph = {GlyphKind::Ascii, static_cast<char32_t>(standIn)};
    }
    glyphs_[static_cast<std::size_t>(code)] = glyph;
  }
}

void TerminalHost::SetUpKeys() {
  for (const TerminfoKey& key : TerminfoKeys())
    if (const char* bytes = Capability(key.capability)) decoder_.AddSequence(bytes, key.key);
}

// In place, the rows are drawn on the normal screen. ncurses switches to the alternate
// screen when it starts or resumes: let it, switch straight back, and repaint.
void TerminalHost::LeaveAlternateScreen() {
  if (mode_ != TerminalMode::InPlace) return;
  doupdate();
  Send(leaveAlternate_);
  clearok(curscr, TRUE);
  redrawAll_ = true;
}

void TerminalHost::TakeOverModes() {
  Send(kMetaSendsEscapeOn);
  Send(pasteOn_);
}

void TerminalHost::ResetModes() {
  if (cursorStyle_ != 0) Send(resetCursorStyle_);
  cursorStyle_ = 0;
  Send(pasteOff_);
  Send(kMetaSendsEscapeRestore);
}

void TerminalHost::GiveBack() {
  ResetModes();
  endwin();  // leaves the alternate screen, shows the cursor, restores the tty modes
}

// The end of a run in place. Not endwin: with explicit colours it clears the terminal's last
// line, which may be a row of ours.
void TerminalHost::FinishInPlace() {
  if (tooSmall_) {
    // The request to enlarge goes; the caller prints the screen as text instead.
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
  }
  ResetModes();
  Send(exit_attribute_mode);
  Send(keypad_local);
  Send(cursor_normal);
  reset_shell_mode();
  LeaveCursorBelow();
}

// The cursor goes to the start of the line below the rows drawn.
void TerminalHost::LeaveCursorBelow() {
  const int rows = tooSmall_ ? 0 : RowsInUse(shown_);
  Send(tparm(cursor_address, std::max(rows - 1, 0), 0));
  if (rows > 0) Send("\r\n");
}

void TerminalHost::AttachScreen(const TextScreen& screen) {
  screen_ = &screen;
  redrawAll_ = true;
}

void TerminalHost::Service() {
  HandleSignals();
  hook_.RunIfDue();
  Present();
}

void TerminalHost::HandleSignals() {
  if (signals::TakeSuspend()) Suspend();
  const bool resumed = signals::TakeResume();
  if (signals::TakeResize() || resumed) ApplyTerminalSize();
}

void TerminalHost::Suspend() {
  GiveBack();
  signals::SuspendProcess();
  doupdate();  // ncurses takes the terminal again
  LeaveAlternateScreen();
  TakeOverModes();
  ApplyTerminalSize();
}

void TerminalHost::ApplyTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
  werase(stdscr);
  clearok(curscr, TRUE);  // the next frame repaints the whole terminal
  redrawAll_ = true;
  cursorVisible_.reset();
  if (tooSmall_) DrawSizeMessage();
}

void TerminalHost::DrawSizeMessage() {
  std::string text = kSizeMessage;
  text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(COLS, 0))));
  const int column = std::max((COLS - static_cast<int>(text.size())) / 2, 0);
  mvwaddstr(stdscr, LINES / 2, column, text.c_str());
  curs_set(0);
  cursorVisible_ = false;
  wnoutrefresh(stdscr);
  doupdate();
  lastShown_ = false;
}

void TerminalHost::Present() {
  if (!screen_ || tooSmall_) return;
  if (frameHook_) frameHook_();
  const TextScreen& now = *screen_;
  if (!redrawAll_ && now.cells == shown_.cells && now.cursor == shown_.cursor) return;
  for (int i = 0; i < kScreenCells; ++i)
    if (redrawAll_ || now.cells[i] != shown_.cells[i]) DrawCell(i, now.cells[i]);
  DrawCursor(now.cursor);
  wnoutrefresh(stdscr);
  doupdate();
  shown_ = now;
  redrawAll_ = false;
  lastShown_ = true;
}

void TerminalHost::DrawCell(int index, const Cell& cell) {
  const Rendition r = RenditionFor(cell.attr, depth_);
  const Glyph glyph = r.invisible ? Glyph{GlyphKind::Ascii, U' '} : glyphs_[cell.ch];
  attr_t attributes = A_NORMAL;
  if (r.bold) attributes |= A_BOLD;
  if (r.blink) attributes |= A_BLINK;
  if (r.reverse) attributes |= A_REVERSE;
  if (r.underline) attributes |= A_UNDERLINE;
  const int y = index / kScreenColumns;
  const int x = index % kScreenColumns;
  if (glyph.kind == GlyphKind::LineDrawing) {
    mvwaddch(stdscr, y, x, NCURSES_ACS(glyph.ch) | attributes | COLOR_PAIR(r.pair));
    return;
  }
  const wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), L'\0'};
  cchar_t wide{};
  setcchar(&wide, text, attributes, static_cast<short>(r.pair), nullptr);
  mvwadd_wch(stdscr, y, x, &wide);
}

void TerminalHost::DrawCursor(const CursorState& cursor) {
  if (cursorVisible_ != cursor.visible) {
    curs_set(cursor.visible ? 1 : 0);
    cursorVisible_ = cursor.visible;
  }
  if (cursor.visible && setCursorStyle_) {
    const int style = cursor.shapeStart == 0 ? kBlinkingBlock : kBlinkingUnderline;
    if (style != cursorStyle_) {
      Send(tparm(setCursorStyle_, style));
      cursorStyle_ = style;
    }
  }
  wmove(stdscr, std::clamp(cursor.row, 1, kScreenRows) - 1,
        std::clamp(cursor.column, 1, kScreenColumns) - 1);
}

std::string TerminalHost::ReadKey() {
  Service();
  if (auto key = NextKey()) return *key;
  ReadInput(InputWaitMs());
  return NextKey().value_or("");
}

int TerminalHost::InputWaitMs() const {
  if (heldSinceMs_ < 0) return kIdleWaitMs;
  const auto left = kEscapeDelayMs - (MonotonicMilliseconds() - heldSinceMs_);
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, kIdleWaitMs));
}

void TerminalHost::ReadInput(int timeoutMs) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, timeoutMs) <= 0) return;  // nothing came, or a signal did
  char bytes[4096];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    heldSinceMs_ = -1;
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    inputClosed_ = true;  // the terminal has gone
  }
}

std::optional<std::string> TerminalHost::NextKey() {
  if (auto key = decoder_.Next()) return key;
  if (!decoder_.Waiting()) return std::nullopt;
  const std::int64_t now = MonotonicMilliseconds();
  if (heldSinceMs_ < 0) heldSinceMs_ = now;
  if (now - heldSinceMs_ < kEscapeDelayMs) return std::nullopt;
  decoder_.Expire();
  heldSinceMs_ = -1;
  return decoder_.Next();
}

void TerminalHost::Pump() {
  if (++pumpsSinceClockRead_ < kPumpsPerClockRead) return;
  pumpsSinceClockRead_ = 0;
  const std::int64_t now = CoarseMilliseconds();
  if (now < nextFrameMs_) return;
  nextFrameMs_ = now + kFrameMs;
  Service();
}

void TerminalHost::Flush() {
  HandleSignals();
  Present();
}

void TerminalHost::WaitTicks(int n) {
  if (n <= 0) return;
  const std::uint64_t target = MonotonicTicks() + static_cast<std::uint64_t>(n);
  for (std::uint64_t now = MonotonicTicks(); now < target && !StopRequested();
       now = MonotonicTicks()) {
    Service();
    SleepUntilTick(now + 1);
  }
}

bool TerminalHost::StopRequested() { return inputClosed_ || signals::StopSignal() != 0; }

void TerminalHost::Log(std::string_view message) {
  if (isatty(STDERR_FILENO)) {
    heldLog_ += SysopLogLine(message);
  } else {
    WriteSysopLog(message);
  }
}

LockState TerminalHost::KeyboardLocks() {
  char flags = 0;
  if (!console_ || ioctl(STDIN_FILENO, KDGKBLED, &flags) != 0) return {};
  return {(flags & K_CAPSLOCK) != 0, (flags & K_NUMLOCK) != 0};
}

void TerminalHost::PlayTune(std::string_view notes) {
  if (console_ && PlayOnConsole(notes)) return;
  beep();
}

// The notes through the Linux console's tone generator; false when it refuses.
bool TerminalHost::PlayOnConsole(std::string_view notes) {
  bool played = false;
  for (const Note& note : ParseMusicString(notes)) {
    if (StopRequested()) break;
    if (note.frequency > 0) {
      const auto period = static_cast<unsigned long>(
          std::clamp(kTimerHz / note.frequency, 1.0, 65535.0));
      const unsigned long sound = (static_cast<unsigned long>(note.soundMs) << 16) | period;
      if (ioctl(STDIN_FILENO, KDMKTONE, sound) != 0) return played;
      played = true;
    }
    SleepMilliseconds(note.lengthMs);
  }
  return played;
}

}  // namespace catalox

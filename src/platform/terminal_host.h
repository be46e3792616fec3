// The host on a Linux terminal, through ncursesw: the only module that talks to the terminal.
//
// It shows the TextScreen at the top-left of the terminal, sending only the cells that
// changed since the last frame, and turns the terminal's input into PC keys (KeyDecoder).
// Frames go out whenever the program looks for a key and otherwise at most about 30 times a
// second. A terminal smaller than 80 x 25 shows a short request to enlarge it instead.
// Ctrl-C, SIGTERM and SIGHUP only make StopRequested() true; the program unwinds and the
// destructor gives the terminal back as it was found. Ctrl-Z suspends with the terminal
// given back, and the screen is drawn again when the program continues.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/host.h"
#include "model/key_decoder.h"
#include "platform/system_clock.h"
#include "model/terminal_attributes.h"
#include "platform/dos_error.h"

struct screen;  // ncurses' SCREEN

namespace catalox {

// Whether standard input and standard output are both a terminal, and whether standard
// output is.
bool StandardStreamsAreTerminal();
bool StandardOutputIsTerminal();

enum class TerminalMode {
  FullScreen,  // interactive: the terminal's alternate screen, left at the end
  InPlace,     // batch: rows drawn on the normal screen and left there at the end
};

class TerminalHost : public Host {
 public:
  // Takes over the terminal on standard input and output. Why not (for example an unknown
  // TERM) when this terminal cannot show the screen.
  static Expected<std::unique_ptr<TerminalHost>, std::string> Open(TerminalMode mode);
  // Gives the terminal back: modes, cursor and colours as they were. In place, the cursor is
  // left on the line below the rows drawn.
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // The caller flushes before the screen goes away; the destructor does not look at it.
  void AttachScreen(const TextScreen& screen) override;
  std::string ReadKey() override;
  void Pump() override;
  void Flush() override;
  void SetSecondHook(std::function<void()> hook) override { hook_.Set(std::move(hook)); }
  void SetFrameHook(std::function<void()> hook) override { frameHook_ = std::move(hook); }
  LockState KeyboardLocks() override;
  bool ColourDisplay() override { return depth_ != ColourDepth::None; }
  void PlayTune(std::string_view notes) override;
  DateTime Now() override { return LocalNow(); }
  double SecondsSinceMidnight() override { return LocalSecondsSinceMidnight(); }
  std::uint64_t Ticks() override { return MonotonicTicks(); }
  void WaitTicks(int n) override;
  bool HasKeyboard() override { return true; }
  bool StopRequested() override;
  // When standard error is a terminal, the line waits until the terminal has been given
  // back, so that it cannot tear the screen; otherwise it is written at once.
  void Log(std::string_view message) override;

  // False when the terminal was too small to show the last frame.
  bool LastScreenShown() const { return lastShown_; }

 private:
  TerminalHost(TerminalMode mode, ::screen* terminal);

  void SetUpColours();
  void SetUpGlyphs();
  void SetUpKeys();
  void LeaveAlternateScreen();
  void TakeOverModes();
  void ResetModes();
  void GiveBack();
  void FinishInPlace();
  void LeaveCursorBelow();

  void Service();
  void HandleSignals();
  void Suspend();
  void ApplyTerminalSize();
  void Present();
  void DrawCell(int index, const Cell& cell);
  void DrawCursor(const CursorState& cursor);
  void DrawSizeMessage();

  void ReadInput(int timeoutMs);
  std::optional<std::string> NextKey();
  int InputWaitMs() const;
  bool PlayOnConsole(std::string_view notes);

  TerminalMode mode_;
  ::screen* terminal_;
  bool utf8_;
  bool console_ = false;  // the Linux console: lock states and the tone generator
  ColourDepth depth_ = ColourDepth::None;
  std::array<Glyph, 256> glyphs_{};
  KeyDecoder decoder_;
  std::int64_t heldSinceMs_ = -1;  // when the decoder began to hold an unfinished sequence
  bool inputClosed_ = false;
  SecondHook hook_;
  std::function<void()> frameHook_;
  std::int64_t nextFrameMs_ = 0;
  int pumpsSinceClockRead_ = 0;

  // Terminal capabilities (terminfo); null where the terminal has none.
  const char* setCursorStyle_ = nullptr;    // DECSCUSR
  const char* resetCursorStyle_ = nullptr;
  const char* pasteOn_ = nullptr;           // bracketed paste
  const char* pasteOff_ = nullptr;
  const char* leaveAlternate_ = nullptr;  // rmcup

  const TextScreen* screen_ = nullptr;
  TextScreen shown_{};       // the last frame sent
  bool redrawAll_ = true;    // the terminal's contents are unknown: send every cell
  bool tooSmall_ = false;
  bool lastShown_ = false;
  std::optional<bool> cursorVisible_;  // as last sent; unknown after a (re)start
  int cursorStyle_ = 0;                // DECSCUSR style last sent; 0 for none
  std::string heldLog_;                // the log's lines for standard error, in order
};

}  // namespace catalox

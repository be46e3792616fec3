/*
 * Prepares the screen and hands control to one of two runs. The menu colours go into the shared
 * state before either run starts, and the caller gets the state's exit status as it stands once
 * that run returns.
 */
#include "core/startup.h"

#include "core/batch_driver.h"
#include "core/command_tail.h"
#include "core/interactive_run.h"
#include "model/dates.h"
#include "model/text_layout.h"
#include "ui/colour_scheme.h"
#include "ui/status_rows.h"

namespace catalox {

void ChooseColourSchemes(ProgramState& state) {
  if (state.colourDisplay) {
    state.menuColours = kMenuColours;
    state.subjectMenuColours = kSubjectMenuColours;
  } else {
    state.menuColours = kMonochromeMenuColours;
    state.subjectMenuColours = kMonochromeMenuColours;
  }
}

void DrawBackdrop(ProgramState& state) {
  TextScreen& s = state.screen;
  const DateTime now = state.host.Now();
  PrintAt(s, std::string(80, ' '), 1, 1, kStatusColour);
  ShowClock(s, now);
  PrintAt(s, std::string(80, ' '), 25, 1, kStatusColour);
  // 23 rows of 80 cells cover rows 2 to 24, between the two bars, so the notice on row 2 must be
  // printed after them.
  PrintAt(s, std::string(23 * 80, '\xB1'), 2, 1, kPlainColour);
  PrintAt(s, kInteractiveTitle, 1, CentreColumn(kInteractiveTitle), kTitleColour);
  PrintAt(s, kMakerNotice, 2, CentreColumn(kMakerNotice), kNoticeColour);
}

int RunProgram(ProgramState& state, const std::string& commandTail) {
  state.colourDisplay = state.host.ColourDisplay();
  ChooseColourSchemes(state);
  ClearScreen(state.screen);
  ShowCursor(state.screen, false);
  state.commandLine = commandTail;
  // A slash at any position in the tail selects batch mode, not only a leading one.
  if (!commandTail.empty() && commandTail.find('/') != std::string::npos) {
    state.params = SplitAtDelimiters(commandTail, "/");
    RunBatch(state);
    return state.exitStatus;
  }
  DrawBackdrop(state);
  RunInteractive(state);
  return state.exitStatus;
}

}  // namespace catalox

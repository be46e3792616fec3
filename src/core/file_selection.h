// The file selection: the operator names the master list in a one-line field, or picks it
// from the files that match a wildcard pattern; a file that cannot be used is refused with
// its error text.
#pragma once

#include <optional>
#include <string>

#include "listing/list_model.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "platform/files.h"
#include "ui/colour_scheme.h"
#include "ui/lock_indicators.h"
#include "ui/window_stack.h"

namespace catalox {

// What a selection works with and reads.
struct SelectionContext {
  TextScreen& screen;
  Host& host;
  WindowStack& windows;
  LockIndicators& locks;
  const Settings& settings;
  const ColourScheme& menuColours;
  const std::string& commandLine;
};

// How a selection starts.
struct SelectionStart {
  // The list in use, none before the first list was chosen and read. The first selection
  // starts with the command tail when it names a file, else with KRB11.CNF's pattern;
  // later ones with the pattern.
  std::optional<std::string> listInUse;
  // The selection follows a chosen list that could not be read or used: its first pass starts
  // as a later one does, so that a starting text too long for the field is not taken again.
  bool afterUnusableList = false;
  // The pick list's highlight where the last selection left it (0 before the first).
  int pickHighlight = 0;
};

// What a selection came to: the name of the chosen list, as typed or picked (it is opened by
// that name, found in any case), nothing when the operator cancelled or the program was asked
// to stop; and the pick list's highlight, for the next selection to start on.
struct Selected {
  std::optional<std::string> list;
  int pickHighlight = 0;
};

Selected SelectListFile(SelectionContext& context, const SelectionStart& start);

// A pick-list entry of 31 characters: name, ".", extension in 12 columns, the size in 9,
// two blanks and the date. A name that does not fit 12 columns is cut and ends in "~".
std::string PickListEntry(const DirEntry& entry);

}  // namespace catalox

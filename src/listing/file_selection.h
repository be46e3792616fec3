// SelectInputFile: the operator names the master list in a one-line field, or picks it from
// the files that match a wildcard pattern; a file that cannot be used is refused with its
// error text.
#pragma once

#include <string>

#include "listing/list_model.h"
#include "platform/files.h"
#include "model/host.h"
#include "model/text_screen.h"
#include "ui/colour_scheme.h"
#include "ui/lock_indicators.h"
#include "ui/vertical_menu.h"
#include "ui/window_manager.h"

namespace catalox {

// The outcome of the last selection.
enum ListState : int { NoListYet = 0, NewListChosen = 1, SelectionCancelled = 2 };

struct SelectionContext {
  TextScreen& screen;
  Host& host;
  WindowManager& windows;
  VertMenuState& menu;
  CapNumState& locks;
  const Settings& settings;
  const ColourScheme& menuColours;
  const std::string& commandLine;
  std::string& listFileName;
  int& listState;
  int& pickIndex;  // kept between selections: the entry the pick list highlighted last
  // The selection follows a chosen list that could not be read or used: its first pass starts
  // as a later one does, so that a starting text too long for the field is not taken again.
  bool afterUnusableList = false;
};

// On return either a file was chosen (listState 1, listFileName names it, currentListName
// equals it) or the selection was cancelled (listState 2, listFileName back to
// currentListName, and startStatus 2 when no list had been chosen before).
void SelectInputFile(SelectionContext& context, std::string& currentListName, int& startStatus);

// A pick-list entry of 31 characters: name, ".", extension in 12 columns, the size in 9,
// two blanks and the date. A name that does not fit 12 columns is cut and ends in "~".
std::string PickListEntry(const DirEntry& entry);

}  // namespace catalox
